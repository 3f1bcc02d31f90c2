<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActivityLogModel</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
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
    <name>ConnectToDataServer</name>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The remembered database server in %1 could not be taken over into %2 (%3).</source>
        <translation>Der gespeicherte Datenbankserver in %1 konnte nicht nach %2 übernommen werden (%3).</translation>
    </message>
    <message>
        <source>The remembered database server was taken over from %1 into %2</source>
        <translation>Der gespeicherte Datenbankserver wurde aus %1 nach %2 übernommen</translation>
    </message>
    <message>
        <source>Unable to create folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>DiscoveryEndpoints</name>
    <message>
        <source>Invalid port &quot;%1&quot; in %2</source>
        <translation>Ungültiger Port „%1“ in %2</translation>
    </message>
    <message>
        <source>Invalid address &quot;%1&quot; in %2</source>
        <translation>Ungültige Adresse „%1“ in %2</translation>
    </message>
</context>
<context>
    <name>DiscoverySearch</name>
    <message>
        <source>The answers of database servers cannot be received: UDP port %1 is in use by another program</source>
        <translation>Die Antworten der Datenbankserver können nicht empfangen werden: UDP-Port %1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>The search for database servers could not be sent: is this computer on a network?</source>
        <translation>Die Suche nach Datenbankservern konnte nicht gesendet werden: Ist dieser Computer mit einem Netzwerk verbunden?</translation>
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
    <name>IniFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>The file %1 is not a regular file; it was not read.</source>
        <translation>Die Datei %1 ist keine normale Datei; sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The file %1 could not be read (%2).</source>
        <translation>Die Datei %1 konnte nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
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
    <name>MessageBoxes</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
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
    <name>PasswordProtector</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised.</source>
        <translation>Die Kryptografie-Bibliothek konnte nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>The key folder %1 could be read by other users; it was made private again (%2).</source>
        <translation>Der Schlüsselordner %1 war für andere Benutzer lesbar; er wurde wieder privat gemacht (%2).</translation>
    </message>
    <message>
        <source>The key file %1 could be read by other users; it was made private again (%2).</source>
        <translation>Die Schlüsseldatei %1 war für andere Benutzer lesbar; sie wurde wieder privat gemacht (%2).</translation>
    </message>
    <message>
        <source>The key folder %1 can be read by other users and could not be made private (%2).</source>
        <translation>Der Schlüsselordner %1 ist für andere Benutzer lesbar und konnte nicht privat gemacht werden (%2).</translation>
    </message>
    <message>
        <source>The key file %1 can be read by other users and could not be made private (%2).</source>
        <translation>Die Schlüsseldatei %1 ist für andere Benutzer lesbar und konnte nicht privat gemacht werden (%2).</translation>
    </message>
</context>
<context>
    <name>ProgramStart</name>
    <message>
        <source>The upload service has ended.</source>
        <translation>Der Upload-Dienst wurde beendet.</translation>
    </message>
    <message>
        <source>The upload service has ended; uploads run in this window once it is started.</source>
        <translation>Der Upload-Dienst wurde beendet; die Uploads laufen in diesem Fenster, sobald sie gestartet werden.</translation>
    </message>
    <message>
        <source>The upload service ended unexpectedly; this window goes on with the uploads.</source>
        <translation>Der Upload-Dienst wurde unerwartet beendet; dieses Fenster setzt die Uploads fort.</translation>
    </message>
    <message>
        <source>Another Halvane Dashboard Uploader runs for this user but does not answer. End it (or restart the computer), then start this program again.</source>
        <translation>Ein anderer Halvane Dashboard Uploader läuft für diesen Benutzer, antwortet aber nicht. Beenden Sie ihn (oder starten Sie den Computer neu) und starten Sie dieses Programm dann erneut.</translation>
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
    <name>ServerEntryList</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>%1  port %2/%3 %4</source>
        <translation>%1  Port %2/%3 %4</translation>
    </message>
</context>
<context>
    <name>ServerSelection</name>
    <message>
        <source>Normally this application should connect to server &quot;%1&quot; which is not found
(or was not selected). A new server called &quot;%2&quot; is found (or was selected).

IF you have changed the data server and this is expected then select &quot;Yes&quot;. If this is not expected then answer &quot;No&quot;.<byte value="xd"/>
<byte value="xd"/>
Do you want to connect to the new server?</source>
        <translation>Normalerweise verbindet sich dieses Programm mit dem Server „%1“, der nicht gefunden wurde
(oder nicht ausgewählt wurde). Ein neuer Server namens „%2“ wurde gefunden (oder ausgewählt).

WENN Sie den Datenserver gewechselt haben und dies so erwartet ist, wählen Sie „Ja“. Wenn dies nicht erwartet ist, antworten Sie mit „Nein“.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie sich mit dem neuen Server verbinden?</translation>
    </message>
    <message>
        <source>A Database Server cannot be found on this network.</source>
        <translation>In diesem Netzwerk wurde kein Datenbankserver gefunden.</translation>
    </message>
    <message>
        <source>Database server found: %1</source>
        <translation>Datenbankserver gefunden: %1</translation>
    </message>
    <message>
        <source>Several database servers answered and none is chosen. To choose one, set &quot;ServerName&quot; in section [Database] of %1 to its name (one of: %2), or &quot;ServerIP&quot; to its address.</source>
        <translation>Mehrere Datenbankserver haben geantwortet, und keiner ist ausgewählt. Um einen auszuwählen, setzen Sie „ServerName“ im Abschnitt [Database] von %1 auf seinen Namen (einer von: %2) oder „ServerIP“ auf seine Adresse.</translation>
    </message>
    <message>
        <source>The database server &quot;%1&quot; was not found; connecting to the new server &quot;%2&quot;.</source>
        <translation>Der Datenbankserver „%1“ wurde nicht gefunden; es wird mit dem neuen Server „%2“ verbunden.</translation>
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
        <translation>Die Uploads laufen nur, solange dieses Fenster geöffnet ist: Sie enden, wenn es geschlossen wird, und starten nach der nächsten Anmeldung nicht wieder.</translation>
    </message>
    <message>
        <source>Turn on both: start the uploads when the desktop session starts, and start them by themselves whenever this window opens?</source>
        <translation>Beides einschalten: die Uploads beim Start der Desktop-Sitzung starten und sie jedes Mal von selbst starten, wenn sich dieses Fenster öffnet?</translation>
    </message>
    <message>
        <source>Closing the window then leaves the uploads running in the tray.</source>
        <translation>Beim Schließen des Fensters laufen die Uploads dann im Infobereich weiter.</translation>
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
    <name>TFormSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Get Company and Store Names</source>
        <translation>Firmen- und Filialnamen abrufen</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Erforderlich</translation>
    </message>
    <message>
        <source>&amp;Company Code:</source>
        <translation>&amp;Firmencode:</translation>
    </message>
    <message>
        <source>S&amp;tore Code:</source>
        <translation>Fi&amp;lialcode:</translation>
    </message>
    <message>
        <source>Upload &amp;Password:</source>
        <translation>Upload-Pass&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Verify Company Information</source>
        <translation>Firmenangaben &amp;prüfen</translation>
    </message>
    <message>
        <source>Note: 0 = midnight</source>
        <translation>Hinweis: 0 = Mitternacht</translation>
    </message>
    <message>
        <source>Start &amp;Hour for Day:</source>
        <translation>Tages&amp;beginn (Stunde):</translation>
    </message>
    <message>
        <source>Start upload server when the desktop session starts</source>
        <translation>Upload-Server beim Start der Desktop-Sitzung starten</translation>
    </message>
    <message>
        <source>&amp;Automatically start server after</source>
        <translation>Server &amp;automatisch starten nach</translation>
    </message>
    <message>
        <source>Seconds before the server starts</source>
        <translation>Sekunden bis zum Start des Servers</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>There was a problem getting the company informatoin from the server.<byte value="xd"/>(%1)</source>
        <translation>Beim Abrufen der Firmenangaben vom Server ist ein Problem aufgetreten.<byte value="xd"/>(%1)</translation>
    </message>
</context>
<context>
    <name>TextForPerson</name>
    <message>
        <source>… (%1 more characters)</source>
        <translation>… (%1 weitere Zeichen)</translation>
    </message>
</context>
<context>
    <name>TformAbout</name>
    <message>
        <source>Log file: %1</source>
        <translation>Protokolldatei: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Produktname</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>No connection to server</source>
        <translation>Keine Verbindung zum Server</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Trademarks</source>
        <translation>Marken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Dashboard Uploader</source>
        <translation>Dashboard Uploader</translation>
    </message>
    <message>
        <source>Copyright © 2026 Halvane Systems. All rights reserved.</source>
        <translation>Copyright © 2026 Halvane Systems. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Trademarks: Halvane is a trademark of Halvane Systems.</source>
        <translation>Marken: Halvane ist eine Marke von Halvane Systems.</translation>
    </message>
</context>
<context>
    <name>TformFindDatabaseServer</name>
    <message>
        <source>Each try waits %1 seconds for an answer; after %2 tries (about %3 minutes) the search ends. Stop Searching ends it at once.</source>
        <translation>Jeder Versuch wartet %1 Sekunden auf eine Antwort; nach %2 Versuchen (etwa %3 Minuten) endet die Suche. „Suche beenden“ beendet sie sofort.</translation>
    </message>
    <message>
        <source>&amp;Type the Address...</source>
        <translation>Adresse &amp;eingeben...</translation>
    </message>
    <message>
        <source>Data Server Discovery</source>
        <translation>Datenserver-Suche</translation>
    </message>
    <message>
        <source>Searching for server...</source>
        <translation>Server wird gesucht...</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>Note: If this computer has a firewall, allow the servers&apos; answers in on UDP port %1 (for example: sudo ufw allow %1/udp).</source>
        <translation>Hinweis: Wenn dieser Computer eine Firewall hat, lassen Sie die Antworten der Server auf UDP-Port %1 herein (zum Beispiel: sudo ufw allow %1/udp).</translation>
    </message>
    <message>
        <source>Stop Searching</source>
        <translation>Suche beenden</translation>
    </message>
    <message>
        <source>Server IP:</source>
        <translation>Server-IP:</translation>
    </message>
    <message>
        <source>Do not clear other servers</source>
        <translation>Andere Server nicht entfernen</translation>
    </message>
    <message>
        <source>Save selected as the default</source>
        <translation>Auswahl als Standard speichern</translation>
    </message>
    <message>
        <source>Connect to Server</source>
        <translation>Mit Server verbinden</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Erneut suchen</translation>
    </message>
    <message>
        <source>Abort Connection</source>
        <translation>Verbindung abbrechen</translation>
    </message>
    <message>
        <source>The server discovery message could not be sent. This computer must be connected to a network to run it in network mode.<byte value="xd"/>(%1:%2)</source>
        <translation>Die Nachricht zur Serversuche konnte nicht gesendet werden. Dieser Computer muss mit einem Netzwerk verbunden sein, um im Netzwerkmodus zu arbeiten.<byte value="xd"/>(%1:%2)</translation>
    </message>
    <message>
        <source>Select Data Server</source>
        <translation>Datenserver auswählen</translation>
    </message>
    <message>
        <source>A Database Server cannot be found on this network.</source>
        <translation>In diesem Netzwerk wurde kein Datenbankserver gefunden.</translation>
    </message>
    <message>
        <source>Double-click here to type the database server&apos;s address.</source>
        <translation>Doppelklicken Sie hier, um die Adresse des Datenbankservers einzugeben.</translation>
    </message>
    <message>
        <source>To correct this problem:<byte value="xd"/>
1. Make sure this computer is connected to a network with a database server<byte value="xd"/>
2. Make sure the database server computer is running<byte value="xd"/>
3. Make sure this computer&apos;s firewall is not blocking communication with the database server computer (port 22009, UDP) and lets the answers in on UDP port %1 (for example: sudo ufw allow %1/udp)</source>
        <translation>So beheben Sie das Problem:<byte value="xd"/>
1. Stellen Sie sicher, dass dieser Computer mit einem Netzwerk mit einem Datenbankserver verbunden ist<byte value="xd"/>
2. Stellen Sie sicher, dass der Computer des Datenbankservers läuft<byte value="xd"/>
3. Stellen Sie sicher, dass die Firewall dieses Computers die Verbindung zum Computer des Datenbankservers (Port 22009, UDP) nicht blockiert und die Antworten auf UDP-Port %1 hereinlässt (zum Beispiel: sudo ufw allow %1/udp)</translation>
    </message>
    <message>
        <source>Multiple Database Servers Found.</source>
        <translation>Mehrere Datenbankserver gefunden.</translation>
    </message>
    <message>
        <source>There is more than one computer running the Database Server. Only one computer can be used as the Database Server for this program. Select the correct computer below that should be used as your database server.</source>
        <translation>Auf mehr als einem Computer läuft der Datenbankserver. Nur ein Computer kann als Datenbankserver für dieses Programm dienen. Wählen Sie unten den richtigen Computer aus, der als Ihr Datenbankserver dienen soll.</translation>
    </message>
    <message>
        <source>Multiple databases for this program found.</source>
        <translation>Mehrere Datenbanken für dieses Programm gefunden.</translation>
    </message>
    <message>
        <source>There is more than one computer with data for this program. Select the correct computer below that is your database server. The servers not selected will have their data connection removed. (The data will not be deleted.)</source>
        <translation>Es gibt mehr als einen Computer mit Daten für dieses Programm. Wählen Sie unten den richtigen Computer aus, der Ihr Datenbankserver ist. Bei den nicht ausgewählten Servern wird die Datenverbindung entfernt. (Die Daten werden nicht gelöscht.)</translation>
    </message>
    <message>
        <source>A computer (database server) must be selected to continue.</source>
        <translation>Zum Fortfahren muss ein Computer (Datenbankserver) ausgewählt werden.</translation>
    </message>
</context>
<context>
    <name>TformMain</name>
    <message>
        <source>First steps</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>The start-up choices could not be saved; they can be set in Settings.</source>
        <translation>Die Starteinstellungen konnten nicht gespeichert werden; sie lassen sich in den Einstellungen festlegen.</translation>
    </message>
    <message>
        <source>Uploads run as a service; this window only shows them</source>
        <translation>Die Uploads laufen als Dienst; dieses Fenster zeigt sie nur an</translation>
    </message>
    <message>
        <source>Halvane Dashboard Uploader</source>
        <translation>Halvane Dashboard Uploader</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Activity Log</source>
        <translation>Aktivitätsprotokoll</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Server will start in %1 seconds</source>
        <translation>Server startet in %1 Sekunden</translation>
    </message>
    <message>
        <source>Processing %1 (%2 of %3 days)</source>
        <translation>Verarbeite %1 (Tag %2 von %3)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Server is stopped</source>
        <translation>Server ist gestoppt</translation>
    </message>
    <message>
        <source>Processing messages... The server cannot close right now</source>
        <translation>Nachrichten werden verarbeitet... Der Server kann gerade nicht beendet werden</translation>
    </message>
    <message>
        <source>The window is closed; the uploads go on as a service. The tray icon opens the window again.</source>
        <translation>Das Fenster ist geschlossen; die Uploads laufen als Dienst weiter. Das Symbol im Infobereich öffnet das Fenster wieder.</translation>
    </message>
    <message>
        <source>The uploader goes on in the tray. Its menu opens the window again; Exit ends the uploads.</source>
        <translation>Der Uploader läuft im Infobereich weiter. Sein Menü öffnet das Fenster wieder; „Beenden“ beendet die Uploads.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>St&amp;oppen</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Upload now</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>&amp;Upload now</source>
        <translation>&amp;Hochladen</translation>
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
    <name>TraceLog</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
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
        <translation>Kein Dateimanager hat den Protokollordner geöffnet.

Die Protokolldatei ist %1

Ihren Pfad kopieren?</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Upload now</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Open log folder</source>
        <translation>Protokollordner öffnen</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>uploading</source>
        <translation>lädt hoch</translation>
    </message>
    <message>
        <source>problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Last upload %1</source>
        <translation>Letzter Upload %1</translation>
    </message>
    <message>
        <source>Last upload %1, next %2</source>
        <translation>Letzter Upload %1, nächster %2</translation>
    </message>
    <message>
        <source>Next upload %1</source>
        <translation>Nächster Upload %1</translation>
    </message>
</context>
<context>
    <name>WindowGuide</name>
    <message>
        <source>To begin, open Settings and enter the company code, store code and upload password that the Halvane dashboard gave this store; then press Start.</source>
        <translation>Öffnen Sie zuerst die Einstellungen und geben Sie den Firmencode, den Filialcode und das Upload-Passwort ein, die das Halvane-Dashboard dieser Filiale gegeben hat; klicken Sie dann auf „Starten“.</translation>
    </message>
    <message>
        <source>Last upload %1, up to business day %2.</source>
        <translation>Letzter Upload %1, bis Geschäftstag %2.</translation>
    </message>
    <message>
        <source>Last upload %1.</source>
        <translation>Letzter Upload %1.</translation>
    </message>
    <message>
        <source>Next try %1.</source>
        <translation>Nächster Versuch %1.</translation>
    </message>
    <message>
        <source>Next upload %1.</source>
        <translation>Nächster Upload %1.</translation>
    </message>
    <message>
        <source>Cause: </source>
        <translation>Ursache: </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try --help.</source>
        <translation>Mit --help gibt es eine Übersicht.</translation>
    </message>
</context>
</TS>
