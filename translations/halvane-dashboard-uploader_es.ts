<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CauseText</name>
    <message>
        <source>The proxy server %1, set in the desktop&apos;s proxy settings, cannot carry a secure connection, so nothing was sent: set an HTTP or a SOCKS 5 proxy there, or none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The proxy setting in %1, &quot;%2&quot;, is not one the program can use, so nothing was sent: give a proxy as http://, https://, socks5:// or socks5h:// and its host, or remove the setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be reached securely: its certificate was not accepted (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: its &quot;%1&quot; is %2, which is out of the range of an amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dashboard service gave an unexpected answer (HTTP status %1), not the one that takes an upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The point-of-sale database server at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The point-of-sale database server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused the connection: the server may not be running, or the address or port may be wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 took too long to answer a query (longer than &quot;Query Timeout&quot; in section [id] of the settings file allows).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not answer in time: check that its computer is on and reachable on the network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the point-of-sale database was lost (%1): the server may have been restarted or the network interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be reached from this computer: check the network and the server&apos;s address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The point-of-sale server remembered as &quot;%1&quot; did not answer the search for servers. Check that it runs and that no firewall between the two computers blocks UDP ports 22009 and 22010; or give its address as ServerIP in section [Database] of %2; or choose the server again with halvane-dashboard-uploader --configure.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--configure: the file the running uploader writes its metrics to, for Prometheus (node_exporter&apos;s textfile collector); an empty path writes none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--configure: how many business days before the dashboard&apos;s last one each upload cycle sends again, for changes made to them later (&quot;Resend Days&quot;, 0 to %1; 0 sends only new days).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send the business days from this one (yyyy-mm-dd) to --to (default today) again, as a first upload of each would, then end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resend: the last day to send again (yyyy-mm-dd).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--once or --resend: read the point-of-sale data as the upload would, write each request it would send (method, resource, body; the password masked) and send none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--dry-run: write each request into a file of its own in this folder instead of to standard output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--once --dry-run: start at this day (yyyy-mm-dd) without asking the dashboard service for its last one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--status: the status as one JSON object with stable keys (state, where, pid, version, status, lastSuccess, lastBusinessDay, nextCycle, daysBehind, problem).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have the running uploader start an upload cycle now. Exit status 0 started, 1 refused (a cycle runs, or the uploads are stopped), 3 none runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resend-days takes a number of days from 0 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 takes a day as yyyy-mm-dd, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1: %2 lies before %3, the oldest day that can be sent (%4 days back).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1: %2 lies after today, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resend: %1 lies after --to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--to goes with --resend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 goes with --dry-run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--from goes with --once; --resend names its own first day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--out: %1 is not a folder that can be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give only one of --service, --check, --once, --resend, --configure and --status.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--upload-now goes without another mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json goes with --status.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 goes with --once or --resend.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigureCommand</name>
    <message>
        <source>The dashboard service had a problem of its own (HTTP status %1); it did not check the codes and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is read-only; nothing was saved. Make it writable (chmod u+w) to change the settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The remembered database server in %1 could not be taken over into %2 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EngineLink</name>
    <message>
        <source>an older version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The running Halvane Dashboard Uploader (%1) and this program (%2) do not speak the same version of their link (%3 and %4), so they cannot work together. End the running uploader, or use the program of its version.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalLog</name>
    <message>
        <source>Business day %1 uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload cycle succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload cycle failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkCommands</name>
    <message>
        <source>An uploader runs for this user but does not answer; nothing was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No uploader runs for this user: nothing was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An upload cycle has started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An upload cycle runs already; none was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The uploads are stopped; start them first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The uploader cannot start a cycle now (it is connecting to the database server); none was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An uploader runs for this user but does not answer; no day was sent again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The running uploader cannot send days again now (its uploads are stopped, it is connecting to the database server, or days wait to be sent again already); no day was sent again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The running uploader sends the days again; its log says how it goes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The running uploader ended before the days were sent again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending the days again failed; the uploader&apos;s log says why and at which day it stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The days were sent again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MetricsFile</name>
    <message>
        <source>The metrics file %1 cannot be written (%2); the uploads go on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnceCommand</name>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: 1 request written for %1, nothing sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: %1 requests written for %2, nothing sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending the days again stopped at %1; the days after it were not sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramWithoutWindow</name>
    <message>
        <source>Another uploader of this user (process %1) runs but does not answer; this service waits and takes the uploads over when it ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceMode</name>
    <message>
        <source>The settings could not be read again (%1): %2. Nothing is uploaded until they can be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The runtime folder %1 cannot hold the uploader&apos;s lock and link (%2); they are kept in %3 instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The runtime folder %1 (XDG_RUNTIME_DIR) is not used, as it is not the user&apos;s alone (mode 0700); the uploader&apos;s lock and link are in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link for windows and --status at %1 stopped listening (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lock %1 cannot be made; another uploader of this user would not be noticed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link for windows and --status cannot be made at %1 (%2); uploads go on, but no window or --status reaches this uploader until it can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder is in the place of its link %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its link %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not answer at its link %1 (it may be stopped or hung)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link for windows and --status works again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardErrorLog</name>
    <message>
        <source>Standard error cannot be written any more (%1); the log lines are kept in %2 only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 log lines could not be kept in this file (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log file %1 cannot be kept (%2); log lines are lost until it can.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartChoice</name>
    <message>
        <source>The uploads run only while this window is open: they stop when it is closed, and they do not start again after the next login.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on both: start the uploads when the desktop session starts, and start them by themselves whenever this window opens?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing the window then leaves the uploads running in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusCommand</name>
    <message>
        <source>Uploads are in an unknown state: an uploader runs for this user (process %1), but %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Countdown: the uploads start by themselves at %1 (in %2 s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TformAbout</name>
    <message>
        <source>Log file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TformFindDatabaseServer</name>
    <message>
        <source>Each try waits %1 seconds for an answer; after %2 tries (about %3 minutes) the search ends. Stop Searching ends it at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type the Address...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TformMain</name>
    <message>
        <source>First steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start-up choices could not be saved; they can be set in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TformUploadData</name>
    <message>
        <source>Sending the days from %1 to %2 again, as asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending the days from %1 to %2 again, before the dashboard&apos;s last business day (Resend Days)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadData</name>
    <message>
        <source>The dashboard service gave an unexpected answer to the %1 upload for %2 (HTTP status %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dashboard service gave an unexpected answer to the %1 upload for %2.

%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadEngine</name>
    <message>
        <source>No connection to the point-of-sale database, will try again in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point-of-sale database problem, will try again in 30 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploaderTray</name>
    <message>
        <source>No file manager opened the log folder.

The log file is %1

Copy its path?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowGuide</name>
    <message>
        <source>To begin, open Settings and enter the company code, store code and upload password that the Halvane dashboard gave this store; then press Start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last upload %1, up to business day %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last upload %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next try %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next upload %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try --help.</source>
        <translation>Pruebe con --help.</translation>
    </message>
</context>
</TS>
