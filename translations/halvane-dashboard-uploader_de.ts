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
        <translation>Der Proxyserver %1 aus den Proxy-Einstellungen des Desktops kann keine sichere Verbindung übertragen, daher wurde nichts gesendet: Stellen Sie dort einen HTTP- oder SOCKS-5-Proxy ein oder keinen.</translation>
    </message>
    <message>
        <source>The proxy setting in %1, &quot;%2&quot;, is not one the program can use, so nothing was sent: give a proxy as http://, https://, socks5:// or socks5h:// and its host, or remove the setting.</source>
        <translation>Die Proxy-Einstellung in %1, „%2“, kann das Programm nicht verwenden, daher wurde nichts gesendet: Geben Sie einen Proxy als http://, https://, socks5:// oder socks5h:// mit seinem Host an, oder entfernen Sie die Einstellung.</translation>
    </message>
    <message>
        <source>%1 could not be reached securely: its certificate was not accepted (%2)</source>
        <translation>%1 konnte nicht sicher erreicht werden: Sein Zertifikat wurde nicht akzeptiert (%2)</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: its &quot;%1&quot; is %2, which is out of the range of an amount.</source>
        <translation>Die Antwort des Dashboard-Dienstes versteht das Programm nicht: Sein „%1“ ist %2 und liegt außerhalb des Bereichs eines Betrags.</translation>
    </message>
    <message>
        <source>The dashboard service gave an unexpected answer (HTTP status %1), not the one that takes an upload.</source>
        <translation>Der Dashboard-Dienst gab eine unerwartete Antwort (HTTP-Status %1), nicht die, mit der er einen Upload annimmt.</translation>
    </message>
    <message>
        <source>The point-of-sale database server at %1</source>
        <translation>Der Datenbankserver der Kasse unter %1</translation>
    </message>
    <message>
        <source>The point-of-sale database server</source>
        <translation>Der Datenbankserver der Kasse</translation>
    </message>
    <message>
        <source>%1 refused the connection: the server may not be running, or the address or port may be wrong.</source>
        <translation>%1 hat die Verbindung abgelehnt: Der Server läuft vielleicht nicht, oder Adresse oder Port sind falsch.</translation>
    </message>
    <message>
        <source>%1 took too long to answer a query (longer than &quot;Query Timeout&quot; in section [id] of the settings file allows).</source>
        <translation>%1 hat zu lange für die Antwort auf eine Abfrage gebraucht (länger, als „Query Timeout“ im Abschnitt [id] der Einstellungsdatei erlaubt).</translation>
    </message>
    <message>
        <source>%1 did not answer in time: check that its computer is on and reachable on the network.</source>
        <translation>%1 hat nicht rechtzeitig geantwortet: Prüfen Sie, ob sein Computer eingeschaltet und im Netzwerk erreichbar ist.</translation>
    </message>
    <message>
        <source>The connection to the point-of-sale database was lost (%1): the server may have been restarted or the network interrupted.</source>
        <translation>Die Verbindung zur Kassendatenbank ist abgebrochen (%1): Der Server wurde vielleicht neu gestartet, oder das Netzwerk war unterbrochen.</translation>
    </message>
    <message>
        <source>its server</source>
        <translation>ihr Server</translation>
    </message>
    <message>
        <source>%1 cannot be reached from this computer: check the network and the server&apos;s address.</source>
        <translation>%1 ist von diesem Computer aus nicht erreichbar: Prüfen Sie das Netzwerk und die Adresse des Servers.</translation>
    </message>
    <message>
        <source>The point-of-sale server remembered as &quot;%1&quot; did not answer the search for servers. Check that it runs and that no firewall between the two computers blocks UDP ports 22009 and 22010; or give its address as ServerIP in section [Database] of %2; or choose the server again with halvane-dashboard-uploader --configure.</source>
        <translation>Der als „%1“ gespeicherte Kassenserver hat auf die Serversuche nicht geantwortet. Prüfen Sie, ob er läuft und ob keine Firewall zwischen den beiden Computern die UDP-Ports 22009 und 22010 sperrt; oder geben Sie seine Adresse als ServerIP im Abschnitt [Database] von %2 an; oder wählen Sie den Server erneut mit halvane-dashboard-uploader --configure.</translation>
    </message>
    <message>
        <source>The proxy server %1, set in %2,</source>
        <translation>Der Proxyserver %1, eingestellt in %2,</translation>
    </message>
    <message>
        <source>the desktop&apos;s proxy settings</source>
        <translation>den Proxy-Einstellungen des Desktops</translation>
    </message>
    <message>
        <source>its certificate comes from an authority this computer does not trust (a service with an authority of its own is trusted when &quot;CA File&quot; in section [web] of the settings file names that authority&apos;s certificate)</source>
        <translation>sein Zertifikat stammt von einer Zertifizierungsstelle, der dieser Computer nicht vertraut (einem Dienst mit eigener Zertifizierungsstelle wird vertraut, wenn „CA File“ im Abschnitt [web] der Einstellungsdatei das Zertifikat dieser Stelle nennt)</translation>
    </message>
    <message>
        <source>its certificate has expired</source>
        <translation>sein Zertifikat ist abgelaufen</translation>
    </message>
    <message>
        <source>its certificate is not valid yet; check this computer&apos;s date and time</source>
        <translation>sein Zertifikat ist noch nicht gültig; prüfen Sie Datum und Uhrzeit dieses Computers</translation>
    </message>
    <message>
        <source>its certificate is made out for another name than %1</source>
        <translation>sein Zertifikat ist auf einen anderen Namen als %1 ausgestellt</translation>
    </message>
    <message>
        <source>its certificate has been withdrawn</source>
        <translation>sein Zertifikat wurde zurückgezogen</translation>
    </message>
    <message>
        <source>its certificate was not accepted (%1)</source>
        <translation>sein Zertifikat wurde nicht akzeptiert (%1)</translation>
    </message>
    <message>
        <source>the two sides did not agree on how to protect the connection</source>
        <translation>die beiden Seiten konnten sich nicht einigen, wie die Verbindung geschützt wird</translation>
    </message>
    <message>
        <source>the two sides did not agree on how to protect the connection (%1)</source>
        <translation>die beiden Seiten konnten sich nicht einigen, wie die Verbindung geschützt wird (%1)</translation>
    </message>
    <message>
        <source>Cause: </source>
        <translation>Ursache: </translation>
    </message>
    <message>
        <source>%1 could not connect to the dashboard service at %2: the service refused the connection.</source>
        <translation>%1 konnte keine Verbindung zum Dashboard-Dienst unter %2 herstellen: Der Dienst hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 refused the connection: the service may be down, or the address may be wrong.</source>
        <translation>Der Dashboard-Dienst unter %1 hat die Verbindung abgelehnt: Der Dienst ist vielleicht nicht erreichbar, oder die Adresse ist falsch.</translation>
    </message>
    <message>
        <source>%1 could not find the dashboard service&apos;s name, %2.</source>
        <translation>%1 konnte den Namen des Dashboard-Dienstes, %2, nicht finden.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s name, %1, could not be looked up: check this computer&apos;s network connection and the dashboard address.</source>
        <translation>Der Name des Dashboard-Dienstes, %1, konnte nicht aufgelöst werden: Prüfen Sie die Netzwerkverbindung dieses Computers und die Dashboard-Adresse.</translation>
    </message>
    <message>
        <source>This computer has no network connection that reaches the dashboard service at %1.</source>
        <translation>Dieser Computer hat keine Netzwerkverbindung, die den Dashboard-Dienst unter %1 erreicht.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 ended the connection without an answer.</source>
        <translation>Der Dashboard-Dienst unter %1 hat die Verbindung ohne Antwort beendet.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 ended the connection in the middle of its answer.</source>
        <translation>Der Dashboard-Dienst unter %1 hat die Verbindung mitten in seiner Antwort beendet.</translation>
    </message>
    <message>
        <source>What came back from %1 is not the answer of a web service: is this the dashboard service&apos;s address?</source>
        <translation>Was von %1 zurückkam, ist nicht die Antwort eines Webdienstes: Ist das die Adresse des Dashboard-Dienstes?</translation>
    </message>
    <message>
        <source>No secure connection to the dashboard service at %1 could be made: %2</source>
        <translation>Es konnte keine sichere Verbindung zum Dashboard-Dienst unter %1 hergestellt werden: %2</translation>
    </message>
    <message>
        <source>The connection to the dashboard service at %1 failed: %2</source>
        <translation>Die Verbindung zum Dashboard-Dienst unter %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1 was not found: its name could not be looked up.</source>
        <translation>%1 wurde nicht gefunden: Sein Name konnte nicht aufgelöst werden.</translation>
    </message>
    <message>
        <source>%1 refused the connection: it may be down, or the setting may be wrong.</source>
        <translation>%1 hat die Verbindung abgelehnt: Er ist vielleicht nicht erreichbar, oder die Einstellung ist falsch.</translation>
    </message>
    <message>
        <source>%1 ended the connection.</source>
        <translation>%1 hat die Verbindung beendet.</translation>
    </message>
    <message>
        <source>%1 did not answer in time.</source>
        <translation>%1 hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>enter them in the desktop&apos;s proxy settings</source>
        <translation>geben Sie sie in den Proxy-Einstellungen des Desktops ein</translation>
    </message>
    <message>
        <source>put them into %1 as http://user:password@host:port</source>
        <translation>tragen Sie sie in %1 als http://benutzer:passwort@host:port ein</translation>
    </message>
    <message>
        <source>%1 asks for a user name and password: %2.</source>
        <translation>%1 verlangt einen Benutzernamen und ein Passwort: %2.</translation>
    </message>
    <message>
        <source>%1 did not accept the user name &quot;%2&quot; with its password: %3.</source>
        <translation>%1 hat den Benutzernamen „%2“ mit seinem Passwort nicht akzeptiert: %3.</translation>
    </message>
    <message>
        <source>%1 refuses connections to port %2 of %3, where the dashboard service is.</source>
        <translation>%1 lehnt Verbindungen zu Port %2 von %3 ab, wo der Dashboard-Dienst ist.</translation>
    </message>
    <message>
        <source>%1 answered in a way the program does not understand.</source>
        <translation>%1 hat auf eine Weise geantwortet, die das Programm nicht versteht.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 did not answer within %2 seconds.</source>
        <translation>Der Dashboard-Dienst unter %1 hat nicht innerhalb von %2 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is larger than the program reads: its headers alone are larger than %1.</source>
        <translation>Die Antwort des Dashboard-Dienstes ist größer, als das Programm liest: Schon ihre Kopfzeilen sind größer als %1.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is larger than the %1 the program reads.</source>
        <translation>Die Antwort des Dashboard-Dienstes ist größer als die %1, die das Programm liest.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: it is empty.</source>
        <translation>Die Antwort des Dashboard-Dienstes versteht das Programm nicht: Sie ist leer.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: it begins &quot;%1&quot;.</source>
        <translation>Die Antwort des Dashboard-Dienstes versteht das Programm nicht: Sie beginnt mit „%1“.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: it lacks &quot;%1&quot;.</source>
        <translation>Die Antwort des Dashboard-Dienstes versteht das Programm nicht: Ihr fehlt „%1“.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: its &quot;%1&quot; is &quot;%2&quot;, which is not a date.</source>
        <translation>Die Antwort des Dashboard-Dienstes versteht das Programm nicht: Ihr „%1“ ist „%2“, und das ist kein Datum.</translation>
    </message>
    <message>
        <source>The dashboard service sent the request on to another server, %1; the program does not follow it there, since the request carries the store&apos;s password.</source>
        <translation>Der Dashboard-Dienst hat die Anfrage an einen anderen Server weitergeleitet, %1; das Programm folgt ihr dorthin nicht, da die Anfrage das Passwort der Filiale enthält.</translation>
    </message>
    <message>
        <source>The upload was stopped before the dashboard service answered.</source>
        <translation>Der Upload wurde angehalten, bevor der Dashboard-Dienst geantwortet hat.</translation>
    </message>
    <message>
        <source>The dashboard service kept sending the request on to other addresses without answering it.</source>
        <translation>Der Dashboard-Dienst hat die Anfrage immer wieder an andere Adressen weitergeleitet, ohne sie zu beantworten.</translation>
    </message>
    <message>
        <source>The file that &quot;CA File&quot; in section [web] of the settings file names, %1, holds no certificate the program can read.</source>
        <translation>Die Datei, die „CA File“ im Abschnitt [web] der Einstellungsdatei nennt, %1, enthält kein Zertifikat, das das Programm lesen kann.</translation>
    </message>
    <message>
        <source>The dashboard service did not accept the figures as they were sent.</source>
        <translation>Der Dashboard-Dienst hat die Zahlen so, wie sie gesendet wurden, nicht angenommen.</translation>
    </message>
    <message>
        <source>The dashboard service did not accept the store&apos;s codes or password: check them in Settings.</source>
        <translation>Der Dashboard-Dienst hat die Codes oder das Passwort der Filiale nicht akzeptiert: Prüfen Sie sie in den Einstellungen.</translation>
    </message>
    <message>
        <source>The dashboard service does not let this store upload: check the store&apos;s codes and password in Settings.</source>
        <translation>Der Dashboard-Dienst lässt diese Filiale nicht hochladen: Prüfen Sie die Codes und das Passwort der Filiale in den Einstellungen.</translation>
    </message>
    <message>
        <source>The dashboard service does not know the address of this upload: check &quot;URL&quot; in section [web] of the settings file.</source>
        <translation>Der Dashboard-Dienst kennt die Adresse dieses Uploads nicht: Prüfen Sie „URL“ im Abschnitt [web] der Einstellungsdatei.</translation>
    </message>
    <message>
        <source>The dashboard service gave up waiting for the upload.</source>
        <translation>Der Dashboard-Dienst hat das Warten auf den Upload aufgegeben.</translation>
    </message>
    <message>
        <source>The upload is too large for the server.</source>
        <translation>Der Upload ist zu groß für den Server.</translation>
    </message>
    <message>
        <source>The dashboard service is receiving too many requests and asks the program to wait.</source>
        <translation>Der Dashboard-Dienst erhält zu viele Anfragen und bittet das Programm zu warten.</translation>
    </message>
    <message>
        <source>A server on the way to the dashboard service got no good answer from it.</source>
        <translation>Ein Server auf dem Weg zum Dashboard-Dienst hat von diesem keine gültige Antwort erhalten.</translation>
    </message>
    <message>
        <source>The dashboard service is not available at the moment.</source>
        <translation>Der Dashboard-Dienst ist im Moment nicht verfügbar.</translation>
    </message>
    <message>
        <source>The dashboard service had a problem of its own.</source>
        <translation>Der Dashboard-Dienst hatte ein eigenes Problem.</translation>
    </message>
    <message>
        <source>The dashboard service refused the upload.</source>
        <translation>Der Dashboard-Dienst hat den Upload abgelehnt.</translation>
    </message>
    <message>
        <source>The point-of-sale database server at %1 refused the login of &quot;%2&quot;: the password the program gives is &quot;%3&quot; in section [Database] of %4 (the server&apos;s factory password when the key is not there), and it must be the server&apos;s.</source>
        <translation>Der Datenbankserver der Kasse unter %1 hat die Anmeldung von „%2“ abgelehnt: Das Passwort, das das Programm angibt, ist „%3“ im Abschnitt [Database] von %4 (das Werkspasswort des Servers, wenn der Schlüssel fehlt), und es muss das des Servers sein.</translation>
    </message>
    <message>
        <source>The point-of-sale database at %1 lacks a table the program reads: is this the right point-of-sale server?</source>
        <translation>Der Kassendatenbank unter %1 fehlt eine Tabelle, die das Programm liest: Ist das der richtige Kassenserver?</translation>
    </message>
    <message>
        <source>The point-of-sale database at %1 has no table &quot;%2&quot;: is this the right point-of-sale server?</source>
        <translation>Die Kassendatenbank unter %1 hat keine Tabelle „%2“: Ist das der richtige Kassenserver?</translation>
    </message>
    <message>
        <source>The program tries again at %1.</source>
        <translation>Das Programm versucht es um %1 erneut.</translation>
    </message>
    <message>
        <source>The program tries again on %1 at %2.</source>
        <translation>Das Programm versucht es am %1 um %2 erneut.</translation>
    </message>
    <message>
        <source>The upload service is stopped: nothing more is uploaded until it is started again.</source>
        <translation>Der Upload-Dienst ist angehalten: Es wird nichts mehr hochgeladen, bis er wieder gestartet wird.</translation>
    </message>
    <message>
        <source>The upload password cannot be read; enter it again in Settings, or with halvane-dashboard-uploader --configure</source>
        <translation>Das Upload-Passwort kann nicht gelesen werden; geben Sie es in den Einstellungen erneut ein oder mit halvane-dashboard-uploader --configure</translation>
    </message>
    <message>
        <source>The upload password cannot be read; enter it again in Settings</source>
        <translation>Das Upload-Passwort kann nicht gelesen werden; geben Sie es in den Einstellungen erneut ein</translation>
    </message>
    <message>
        <source>The settings file cannot be read (%1); nothing is uploaded until it can be read.</source>
        <translation>Die Einstellungsdatei kann nicht gelesen werden (%1); es wird nichts hochgeladen, bis sie gelesen werden kann.</translation>
    </message>
    <message>
        <source>The store codes are not set: enter the company code, store code and upload password in Settings first; nothing is uploaded until then.</source>
        <translation>Die Filialcodes sind nicht eingestellt: Geben Sie zuerst Firmencode, Filialcode und Upload-Passwort in den Einstellungen ein; bis dahin wird nichts hochgeladen.</translation>
    </message>
    <message>
        <source>the dashboard address must begin with https://</source>
        <translation>die Dashboard-Adresse muss mit https:// beginnen</translation>
    </message>
    <message>
        <source>The dashboard refused the store&apos;s codes or password (HTTP status %1); nothing is uploaded.</source>
        <translation>Das Dashboard hat die Codes oder das Passwort der Filiale abgelehnt (HTTP-Status %1); es wird nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The dashboard did not answer the request for its last business day (HTTP status %1); nothing is uploaded.</source>
        <translation>Das Dashboard hat die Anfrage nach seinem letzten Geschäftstag nicht beantwortet (HTTP-Status %1); es wird nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The dashboard service answered a &quot;Total Count&quot; of %1, below 0; nothing is uploaded.</source>
        <translation>Der Dashboard-Dienst hat einen „Total Count“ von %1 geantwortet, unter 0; es wird nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s last business day, %1, lies after today; nothing is uploaded.</source>
        <translation>Der letzte Geschäftstag des Dashboard-Dienstes, %1, liegt nach heute; es wird nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s last business day, %1, lies more than %2 days back; the upload starts at %3.</source>
        <translation>Der letzte Geschäftstag des Dashboard-Dienstes, %1, liegt mehr als %2 Tage zurück; der Upload beginnt am %3.</translation>
    </message>
    <message>
        <source>Another Halvane Dashboard Uploader runs for this user but does not answer. End it (or restart the computer), then start this program again.</source>
        <translation>Ein anderer Halvane Dashboard Uploader läuft für diesen Benutzer, antwortet aber nicht. Beenden Sie ihn (oder starten Sie den Computer neu) und starten Sie dann dieses Programm erneut.</translation>
    </message>
    <message>
        <source>The answers of database servers cannot be received: UDP port %1 is in use by another program</source>
        <translation>Die Antworten der Datenbankserver können nicht empfangen werden: UDP-Port %1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>The search for database servers could not be sent: is this computer on a network?</source>
        <translation>Die Suche nach Datenbankservern konnte nicht gesendet werden: Ist dieser Computer mit einem Netzwerk verbunden?</translation>
    </message>
    <message>
        <source>Several database servers answered and none is chosen. To choose one, set &quot;ServerName&quot; in section [Database] of %1 to its name (one of: %2), or &quot;ServerIP&quot; to its address.</source>
        <translation>Mehrere Datenbankserver haben geantwortet, und keiner ist ausgewählt. Um einen auszuwählen, setzen Sie „ServerName“ im Abschnitt [Database] von %1 auf seinen Namen (einer von: %2) oder „ServerIP“ auf seine Adresse.</translation>
    </message>
    <message>
        <source>No Data Servers were selected.</source>
        <translation>Es wurden keine Datenserver ausgewählt.</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <source>... (%1 more characters)</source>
        <translation>... (%1 weitere Zeichen)</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>not found (defaults)</source>
        <translation>nicht gefunden (Standardwerte)</translation>
    </message>
    <message>
        <source>company code</source>
        <translation>Firmencode</translation>
    </message>
    <message>
        <source>store code</source>
        <translation>Filialcode</translation>
    </message>
    <message>
        <source>upload password</source>
        <translation>Upload-Passwort</translation>
    </message>
    <message>
        <source>not set: %1 (enter them in Settings, or with halvane-dashboard-uploader --configure)</source>
        <translation>nicht eingestellt: %1 (geben Sie sie in den Einstellungen ein oder mit halvane-dashboard-uploader --configure)</translation>
    </message>
    <message>
        <source>company %1, store %2</source>
        <translation>Firma %1, Filiale %2</translation>
    </message>
    <message>
        <source>%1 at %2:%3</source>
        <translation>%1 unter %2:%3</translation>
    </message>
    <message>
        <source>the service refused the store&apos;s codes or password (HTTP status %1): %2</source>
        <translation>der Dienst hat die Codes oder das Passwort der Filiale abgelehnt (HTTP-Status %1): %2</translation>
    </message>
    <message>
        <source>%1, %2 at %3</source>
        <translation>%1, %2 unter %3</translation>
    </message>
    <message>
        <source>the answer holds no company and store names: %1</source>
        <translation>die Antwort enthält keine Firmen- und Filialnamen: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Einstellungsdatei</translation>
    </message>
    <message>
        <source>Store codes</source>
        <translation>Filialcodes</translation>
    </message>
    <message>
        <source>Point-of-sale database server</source>
        <translation>Datenbankserver der Kasse</translation>
    </message>
    <message>
        <source>Dashboard service</source>
        <translation>Dashboard-Dienst</translation>
    </message>
    <message>
        <source>not asked: the store codes are not complete</source>
        <translation>nicht gefragt: die Filialcodes sind unvollständig</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--configure: the file the running uploader writes its metrics to, for Prometheus (node_exporter&apos;s textfile collector); an empty path writes none.</source>
        <translation>--configure: die Datei, in die der laufende Uploader seine Messwerte für Prometheus schreibt (Textfile-Collector von node_exporter); ein leerer Pfad schreibt keine.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>--configure: how many business days before the dashboard&apos;s last one each upload cycle sends again, for changes made to them later (&quot;Resend Days&quot;, 0 to %1; 0 sends only new days).</source>
        <translation>--configure: wie viele Geschäftstage vor dem letzten des Dashboards jeder Upload-Zyklus erneut sendet, für spätere Änderungen daran („Resend Days“, 0 bis %1; 0 sendet nur neue Tage).</translation>
    </message>
    <message>
        <source>Send the business days from this one (yyyy-mm-dd) to --to (default today) again, as a first upload of each would, then end.</source>
        <translation>Die Geschäftstage von diesem (jjjj-mm-tt) bis --to (Standard: heute) erneut senden, wie es ein erster Upload jedes Tages täte, dann beenden.</translation>
    </message>
    <message>
        <source>--resend: the last day to send again (yyyy-mm-dd).</source>
        <translation>--resend: der letzte erneut zu sendende Tag (jjjj-mm-tt).</translation>
    </message>
    <message>
        <source>--once or --resend: read the point-of-sale data as the upload would, write each request it would send (method, resource, body; the password masked) and send none.</source>
        <translation>--once oder --resend: die Kassendaten wie beim Upload lesen, jede Anfrage ausgeben, die gesendet würde (Methode, Ressource, Inhalt; das Passwort verdeckt), und keine senden.</translation>
    </message>
    <message>
        <source>--dry-run: write each request into a file of its own in this folder instead of to standard output.</source>
        <translation>--dry-run: jede Anfrage in eine eigene Datei in diesem Ordner schreiben statt auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>--once --dry-run: start at this day (yyyy-mm-dd) without asking the dashboard service for its last one.</source>
        <translation>--once --dry-run: an diesem Tag (jjjj-mm-tt) beginnen, ohne den Dashboard-Dienst nach seinem letzten zu fragen.</translation>
    </message>
    <message>
        <source>--status: the status as one JSON object with stable keys (state, where, pid, version, status, lastSuccess, lastBusinessDay, nextCycle, daysBehind, problem).</source>
        <translation>--status: der Status als ein JSON-Objekt mit festen Schlüsseln (state, where, pid, version, status, lastSuccess, lastBusinessDay, nextCycle, daysBehind, problem).</translation>
    </message>
    <message>
        <source>Have the running uploader start an upload cycle now. Exit status 0 started, 1 refused (a cycle runs, or the uploads are stopped), 3 none runs.</source>
        <translation>Den laufenden Uploader jetzt einen Upload-Zyklus starten lassen. Exit-Status 0 gestartet, 1 abgelehnt (ein Zyklus läuft, oder die Uploads sind angehalten), 3 keiner läuft.</translation>
    </message>
    <message>
        <source>--resend-days takes a number of days from 0 to %1.</source>
        <translation>--resend-days erwartet eine Anzahl Tage von 0 bis %1.</translation>
    </message>
    <message>
        <source>--%1 takes a day as yyyy-mm-dd, not &quot;%2&quot;.</source>
        <translation>--%1 erwartet einen Tag als jjjj-mm-tt, nicht „%2“.</translation>
    </message>
    <message>
        <source>--%1: %2 lies before %3, the oldest day that can be sent (%4 days back).</source>
        <translation>--%1: %2 liegt vor %3, dem ältesten Tag, der gesendet werden kann (%4 Tage zurück).</translation>
    </message>
    <message>
        <source>--%1: %2 lies after today, %3.</source>
        <translation>--%1: %2 liegt nach heute, %3.</translation>
    </message>
    <message>
        <source>--resend: %1 lies after --to %2.</source>
        <translation>--resend: %1 liegt nach --to %2.</translation>
    </message>
    <message>
        <source>--to goes with --resend.</source>
        <translation>--to gehört zu --resend.</translation>
    </message>
    <message>
        <source>--%1 goes with --dry-run.</source>
        <translation>--%1 gehört zu --dry-run.</translation>
    </message>
    <message>
        <source>--from goes with --once; --resend names its own first day.</source>
        <translation>--from gehört zu --once; --resend nennt seinen eigenen ersten Tag.</translation>
    </message>
    <message>
        <source>--out: %1 is not a folder that can be written.</source>
        <translation>--out: %1 ist kein beschreibbarer Ordner.</translation>
    </message>
    <message>
        <source>Give only one of --service, --check, --once, --resend, --configure and --status.</source>
        <translation>Geben Sie nur eine der Optionen --service, --check, --once, --resend, --configure und --status an.</translation>
    </message>
    <message>
        <source>--upload-now goes without another mode.</source>
        <translation>--upload-now steht ohne weiteren Modus.</translation>
    </message>
    <message>
        <source>--json goes with --status.</source>
        <translation>--json gehört zu --status.</translation>
    </message>
    <message>
        <source>--%1 goes with --once or --resend.</source>
        <translation>--%1 gehört zu --once oder --resend.</translation>
    </message>
    <message>
        <source>Run the upload service without a window, as a service manager starts it: every log line goes to standard error; SIGTERM or SIGINT stop it within two seconds, SIGHUP has it read its settings again.</source>
        <translation>Den Upload-Dienst ohne Fenster ausführen, wie ein Dienstverwalter ihn startet: Jede Protokollzeile geht auf die Standardfehlerausgabe; SIGTERM oder SIGINT halten ihn innerhalb von zwei Sekunden an, SIGHUP lässt ihn seine Einstellungen neu lesen.</translation>
    </message>
    <message>
        <source>Read the settings, reach the point-of-sale server and ask the dashboard service for the store&apos;s names; print each step with OK or the reason. Exit status 0 only when every step passes.</source>
        <translation>Die Einstellungen lesen, den Kassenserver erreichen und den Dashboard-Dienst nach den Namen der Filiale fragen; jeden Schritt mit OK oder dem Grund ausgeben. Exit-Status 0 nur, wenn jeder Schritt gelingt.</translation>
    </message>
    <message>
        <source>Run one upload cycle without a window and print a summary of the days uploaded. Exit status 0 when the cycle succeeded (also with nothing to upload), 1 for any failure, a refusal or an unreadable answer included; 2 for a wrong command line.</source>
        <translation>Einen Upload-Zyklus ohne Fenster ausführen und eine Übersicht der hochgeladenen Tage ausgeben. Exit-Status 0, wenn der Zyklus gelang (auch wenn nichts hochzuladen war), 1 bei jedem Fehler, auch bei einer Ablehnung oder einer unlesbaren Antwort; 2 bei einer falschen Befehlszeile.</translation>
    </message>
    <message>
        <source>Set the uploader up without a window: asks on the terminal for the store&apos;s codes and upload password, verifies them with the dashboard service, chooses the point-of-sale server and saves. With any of the options below (except --url, --ca-file and --no-verify) it asks nothing and keeps what is not given. Exit status 0 saved, 1 refused or failed.</source>
        <translation>Den Uploader ohne Fenster einrichten: fragt im Terminal nach den Codes der Filiale und dem Upload-Passwort, prüft sie beim Dashboard-Dienst, wählt den Kassenserver und speichert. Mit einer der folgenden Optionen (außer --url, --ca-file und --no-verify) fragt er nichts und behält, was nicht angegeben ist. Exit-Status 0 gespeichert, 1 abgelehnt oder fehlgeschlagen.</translation>
    </message>
    <message>
        <source>--configure: the company code.</source>
        <translation>--configure: der Firmencode.</translation>
    </message>
    <message>
        <source>code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>--configure: the store code.</source>
        <translation>--configure: der Filialcode.</translation>
    </message>
    <message>
        <source>--configure: read the upload password as one line from standard input.</source>
        <translation>--configure: das Upload-Passwort als eine Zeile von der Standardeingabe lesen.</translation>
    </message>
    <message>
        <source>--configure: the point-of-sale server at this address (main port 22007), remembered once a connection to it opened.</source>
        <translation>--configure: der Kassenserver unter dieser Adresse (Hauptport 22007), gespeichert, sobald eine Verbindung zu ihm zustande kam.</translation>
    </message>
    <message>
        <source>address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>--configure: the point-of-sale server of this name among those that answer the search.</source>
        <translation>--configure: der Kassenserver dieses Namens unter denen, die auf die Suche antworten.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>--configure: the point-of-sale server on this computer.</source>
        <translation>--configure: der Kassenserver auf diesem Computer.</translation>
    </message>
    <message>
        <source>--configure: the dashboard service&apos;s address (https://...).</source>
        <translation>--configure: die Adresse des Dashboard-Dienstes (https://...).</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>--configure: a PEM file of certificate authorities trusted for the dashboard service beside the system&apos;s.</source>
        <translation>--configure: eine PEM-Datei mit Zertifizierungsstellen, denen für den Dashboard-Dienst neben denen des Systems vertraut wird.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>--configure: the hour at which a business day starts (0 to 24, 0 = midnight).</source>
        <translation>--configure: die Stunde, zu der ein Geschäftstag beginnt (0 bis 24, 0 = Mitternacht).</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>--configure: save without asking the dashboard service.</source>
        <translation>--configure: speichern, ohne den Dashboard-Dienst zu fragen.</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Say whether the uploads run and where (window or service, process id), the status line, the last upload, the next cycle and the last problem. Exit status 0 running, 1 running with a problem, 3 not running, 4 one runs but does not answer.</source>
        <translation>Angeben, ob und wo die Uploads laufen (Fenster oder Dienst, Prozessnummer), die Statuszeile, den letzten Upload, den nächsten Zyklus und das letzte Problem. Exit-Status 0 läuft, 1 läuft mit einem Problem, 3 läuft nicht, 4 einer läuft, antwortet aber nicht.</translation>
    </message>
    <message>
        <source>Open the window as the desktop session&apos;s start does (the entry of &quot;Start upload server when the desktop session starts&quot;): the upload service starts by itself after the countdown of &quot;Delay Seconds&quot;.</source>
        <translation>Das Fenster so öffnen, wie es der Start der Desktopsitzung tut (der Eintrag von „Start upload server when the desktop session starts“): Der Upload-Dienst startet von selbst nach dem Countdown von „Delay Seconds“.</translation>
    </message>
    <message>
        <source>Uploads the shop&apos;s figures from the point-of-sale database server to the Halvane dashboard service. Without options it opens its window.</source>
        <translation>Lädt die Zahlen des Geschäfts vom Datenbankserver der Kasse zum Halvane-Dashboard-Dienst hoch. Ohne Optionen öffnet es sein Fenster.</translation>
    </message>
    <message>
        <source>--%1 takes 1 to %2 letters and digits.</source>
        <translation>--%1 erwartet 1 bis %2 Buchstaben und Ziffern.</translation>
    </message>
    <message>
        <source>Give only one of --server, --server-name and --local-server.</source>
        <translation>Geben Sie nur eine der Optionen --server, --server-name und --local-server an.</translation>
    </message>
    <message>
        <source>--server takes the server&apos;s address.</source>
        <translation>--server erwartet die Adresse des Servers.</translation>
    </message>
    <message>
        <source>%1 is this computer: give --local-server for the server on this computer.</source>
        <translation>%1 ist dieser Computer: Geben Sie --local-server für den Server auf diesem Computer an.</translation>
    </message>
    <message>
        <source>--server-name takes the server&apos;s name.</source>
        <translation>--server-name erwartet den Namen des Servers.</translation>
    </message>
    <message>
        <source>--url: %1.</source>
        <translation>--url: %1.</translation>
    </message>
    <message>
        <source>--ca-file: %1 is not a file that can be read.</source>
        <translation>--ca-file: %1 ist keine lesbare Datei.</translation>
    </message>
    <message>
        <source>--start-hour takes an hour from 0 to 24.</source>
        <translation>--start-hour erwartet eine Stunde von 0 bis 24.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Give only one of --service, --check, --once, --configure and --status.</source>
        <translation>Geben Sie nur eine der Optionen --service, --check, --once, --configure und --status an.</translation>
    </message>
    <message>
        <source>--session-start goes with the window alone.</source>
        <translation>--session-start gilt nur für das Fenster.</translation>
    </message>
    <message>
        <source>--%1 goes with --configure.</source>
        <translation>--%1 gehört zu --configure.</translation>
    </message>
    <message>
        <source>Usage: %1 [--service | --check | --once [--dry-run] | --resend FROM [--to TO] [--dry-run] | --status [--json] | --upload-now | --configure [options]]</source>
        <translation>Aufruf: %1 [--service | --check | --once [--dry-run] | --resend VON [--to BIS] [--dry-run] | --status [--json] | --upload-now | --configure [Optionen]]</translation>
    </message>
</context>
<context>
    <name>ConfigureCommand</name>
    <message>
        <source>The dashboard service had a problem of its own (HTTP status %1); it did not check the codes and password.</source>
        <translation>Der Dashboard-Dienst hatte ein eigenes Problem (HTTP-Status %1); er hat die Codes und das Passwort nicht geprüft.</translation>
    </message>
    <message>
        <source>The settings file %1 is read-only; nothing was saved. Make it writable (chmod u+w) to change the settings.</source>
        <translation>Die Einstellungsdatei %1 ist schreibgeschützt; es wurde nichts gespeichert. Machen Sie sie beschreibbar (chmod u+w), um die Einstellungen zu ändern.</translation>
    </message>
    <message>
        <source>There was a problem getting the company informatoin from the server.
(%1)</source>
        <translation>Beim Abrufen der Firmendaten vom Server ist ein Problem aufgetreten.
(%1)</translation>
    </message>
    <message>
        <source>%1 at %2:%3</source>
        <translation>%1 unter %2:%3</translation>
    </message>
    <message>
        <source>the address %1 (port %2)</source>
        <translation>die Adresse %1 (Port %2)</translation>
    </message>
    <message>
        <source>the server on this computer (%1:%2)</source>
        <translation>der Server auf diesem Computer (%1:%2)</translation>
    </message>
    <message>
        <source>the server on this computer</source>
        <translation>der Server auf diesem Computer</translation>
    </message>
    <message>
        <source>the address %1</source>
        <translation>die Adresse %1</translation>
    </message>
    <message>
        <source>%1, found by a search</source>
        <translation>%1, durch eine Suche gefunden</translation>
    </message>
    <message>
        <source>the one server that answers a search</source>
        <translation>der einzige Server, der auf eine Suche antwortet</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>No upload password on standard input. Nothing was saved.</source>
        <translation>Kein Upload-Passwort auf der Standardeingabe. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>company code</source>
        <translation>Firmencode</translation>
    </message>
    <message>
        <source>store code</source>
        <translation>Filialcode</translation>
    </message>
    <message>
        <source>upload password</source>
        <translation>Upload-Passwort</translation>
    </message>
    <message>
        <source>The settings hold no %1: give %2.</source>
        <translation>In den Einstellungen fehlt: %1. Geben Sie %2 an.</translation>
    </message>
    <message>
        <source>The dashboard service could not be asked; --no-verify saves without asking.</source>
        <translation>Der Dashboard-Dienst konnte nicht gefragt werden; --no-verify speichert ohne zu fragen.</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Dashboard service: %1, %2</source>
        <translation>Dashboard-Dienst: %1, %2</translation>
    </message>
    <message>
        <source>No database server named %1 answered the search.</source>
        <translation>Kein Datenbankserver namens %1 hat auf die Suche geantwortet.</translation>
    </message>
    <message>
        <source>No database server named %1 answered the search (these did: %2).</source>
        <translation>Kein Datenbankserver namens %1 hat auf die Suche geantwortet (diese haben geantwortet: %2).</translation>
    </message>
    <message>
        <source>The point-of-sale database server %1 cannot be reached: %2</source>
        <translation>Der Datenbankserver der Kasse %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>Point-of-sale database server: %1</source>
        <translation>Datenbankserver der Kasse: %1</translation>
    </message>
    <message>
        <source>Nothing more was saved.</source>
        <translation>Sonst wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source> [Y/n] </source>
        <translation> [J/n] </translation>
    </message>
    <message>
        <source> [y/N] </source>
        <translation> [j/N] </translation>
    </message>
    <message>
        <source>y</source>
        <comment>the short answer yes</comment>
        <translation>j</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>n</source>
        <comment>the short answer no</comment>
        <translation>n</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source>%1 [%2]: </source>
        <translation>%1 [%2]: </translation>
    </message>
    <message>
        <source>  A code has 1 to %1 letters and digits.</source>
        <translation>  Ein Code hat 1 bis %1 Buchstaben und Ziffern.</translation>
    </message>
    <message>
        <source>Company code</source>
        <translation>Firmencode</translation>
    </message>
    <message>
        <source>Store code</source>
        <translation>Filialcode</translation>
    </message>
    <message>
        <source>Upload password (not shown; Enter keeps the saved one): </source>
        <translation>Upload-Passwort (wird nicht angezeigt; Eingabetaste behält das gespeicherte): </translation>
    </message>
    <message>
        <source>Upload password (not shown): </source>
        <translation>Upload-Passwort (wird nicht angezeigt): </translation>
    </message>
    <message>
        <source>Hour at which a business day starts, 0 to 24 (0 = midnight) [%1]: </source>
        <translation>Stunde, zu der ein Geschäftstag beginnt, 0 bis 24 (0 = Mitternacht) [%1]: </translation>
    </message>
    <message>
        <source>  An hour from 0 to 24.</source>
        <translation>  Eine Stunde von 0 bis 24.</translation>
    </message>
    <message>
        <source>Searching for point-of-sale database servers...</source>
        <translation>Suche nach Datenbankservern der Kasse...</translation>
    </message>
    <message>
        <source>  No database server answered.</source>
        <translation>  Kein Datenbankserver hat geantwortet.</translation>
    </message>
    <message>
        <source>  a  type an address</source>
        <translation>  a  eine Adresse eingeben</translation>
    </message>
    <message>
        <source>  l  the server on this computer</source>
        <translation>  l  der Server auf diesem Computer</translation>
    </message>
    <message>
        <source>  s  search again</source>
        <translation>  s  erneut suchen</translation>
    </message>
    <message>
        <source>  Enter  keep %1</source>
        <translation>  Eingabetaste  %1 behalten</translation>
    </message>
    <message>
        <source>Point-of-sale database server: </source>
        <translation>Datenbankserver der Kasse: </translation>
    </message>
    <message>
        <source>Address of the server: </source>
        <translation>Adresse des Servers: </translation>
    </message>
    <message>
        <source>  That is this computer: choose l.</source>
        <translation>  Das ist dieser Computer: Wählen Sie l.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung zu %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>  Connected.</source>
        <translation>  Verbunden.</translation>
    </message>
    <message>
        <source>  It cannot be reached: %1</source>
        <translation>  Er ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Setting up the Halvane Dashboard Uploader (settings file %1).</source>
        <translation>Einrichtung des Halvane Dashboard Uploader (Einstellungsdatei %1).</translation>
    </message>
    <message>
        <source>Enter keeps the value in brackets; Ctrl+D ends without saving.</source>
        <translation>Die Eingabetaste behält den Wert in Klammern; Strg+D beendet ohne zu speichern.</translation>
    </message>
    <message>
        <source>Asking the dashboard service at %1...</source>
        <translation>Der Dashboard-Dienst unter %1 wird gefragt...</translation>
    </message>
    <message>
        <source>Enter the codes and password again?</source>
        <translation>Codes und Passwort erneut eingeben?</translation>
    </message>
    <message>
        <source>  The dashboard service could not be asked: %1</source>
        <translation>  Der Dashboard-Dienst konnte nicht gefragt werden: %1</translation>
    </message>
    <message>
        <source>Save without asking it?</source>
        <translation>Ohne Rückfrage speichern?</translation>
    </message>
    <message>
        <source>--configure asks its questions on a terminal. Without one, give --company-code, --store-code and --password-stdin (and the other settings as options).</source>
        <translation>--configure stellt seine Fragen in einem Terminal. Ohne Terminal geben Sie --company-code, --store-code und --password-stdin an (und die übrigen Einstellungen als Optionen).</translation>
    </message>
</context>
<context>
    <name>ConfigureNextSteps</name>
    <message>
        <source>Check the settings with: halvane-dashboard-uploader --check</source>
        <translation>Prüfen Sie die Einstellungen mit: halvane-dashboard-uploader --check</translation>
    </message>
    <message>
        <source>Next steps:</source>
        <translation>Nächste Schritte:</translation>
    </message>
    <message>
        <source>Start the uploads as a service with: systemctl --user enable --now halvane-dashboard-uploader.service</source>
        <translation>Starten Sie die Uploads als Dienst mit: systemctl --user enable --now halvane-dashboard-uploader.service</translation>
    </message>
    <message>
        <source>(or open the window, Halvane Dashboard Uploader, and press Start)</source>
        <translation>(oder öffnen Sie das Fenster, Halvane Dashboard Uploader, und klicken Sie auf Start)</translation>
    </message>
    <message>
        <source>A running uploader takes the new settings at the start of its next upload cycle.</source>
        <translation>Ein laufender Uploader übernimmt die neuen Einstellungen zu Beginn seines nächsten Upload-Zyklus.</translation>
    </message>
    <message>
        <source>The service keeps its connection to the point-of-sale server: restart it to use the new one, with: systemctl --user restart halvane-dashboard-uploader.service</source>
        <translation>Der Dienst behält seine Verbindung zum Kassenserver: Starten Sie ihn neu, um den neuen zu verwenden, mit: systemctl --user restart halvane-dashboard-uploader.service</translation>
    </message>
    <message>
        <source>The window keeps its connection to the point-of-sale server: press Stop, then Start, to use the new one.</source>
        <translation>Das Fenster behält seine Verbindung zum Kassenserver: Klicken Sie auf Stop und dann auf Start, um den neuen zu verwenden.</translation>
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
    <name>DashboardAnswers</name>
    <message>
        <source>The answer is not a JSON object.</source>
        <translation>Die Antwort ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The answer has no member &quot;%1&quot;.</source>
        <translation>Die Antwort hat kein Element „%1“.</translation>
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
    <name>DataServiceMain</name>
    <message>
        <source>Unable to create directory %1</source>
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
    <name>EngineLink</name>
    <message>
        <source>an older version</source>
        <translation>eine ältere Version</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>The running Halvane Dashboard Uploader (%1) and this program (%2) do not speak the same version of their link (%3 and %4), so they cannot work together. End the running uploader, or use the program of its version.</source>
        <translation>Der laufende Halvane Dashboard Uploader (%1) und dieses Programm (%2) sprechen nicht dieselbe Version ihrer Verbindung (%3 und %4) und können daher nicht zusammenarbeiten. Beenden Sie den laufenden Uploader, oder verwenden Sie das Programm seiner Version.</translation>
    </message>
</context>
<context>
    <name>HttpsTransport</name>
    <message>
        <source>%1: the certificate of &quot;%2&quot; in its chain</source>
        <translation>%1: das Zertifikat „%2“ in seiner Kette</translation>
    </message>
    <message>
        <source>it names no host among its subject alternative names</source>
        <translation>es nennt keinen Host unter seinen alternativen Namen (Subject Alternative Names)</translation>
    </message>
    <message>
        <source>the server closed the connection before the answer was complete (without TLS&apos;s close)</source>
        <translation>der Server hat die Verbindung beendet, bevor die Antwort vollständig war (ohne den Abschluss von TLS)</translation>
    </message>
    <message>
        <source>the proxy server failed (%1)</source>
        <translation>der Proxyserver ist gescheitert (%1)</translation>
    </message>
    <message>
        <source>the host was not found</source>
        <translation>der Host wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the network is not available</source>
        <translation>das Netzwerk ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>die Verbindung wurde abgelehnt</translation>
    </message>
    <message>
        <source>the secure connection could not be established (%1)</source>
        <translation>die sichere Verbindung konnte nicht hergestellt werden (%1)</translation>
    </message>
    <message>
        <source>the server closed the connection before the answer was complete (%1)</source>
        <translation>der Server hat die Verbindung beendet, bevor die Antwort vollständig war (%1)</translation>
    </message>
    <message>
        <source>the server closed the connection (%1)</source>
        <translation>der Server hat die Verbindung beendet (%1)</translation>
    </message>
    <message>
        <source>the answer is not valid HTTP (%1)</source>
        <translation>die Antwort ist kein gültiges HTTP (%1)</translation>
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
        <translation>Geschäftstag %1 hochgeladen</translation>
    </message>
    <message>
        <source>Upload cycle succeeded</source>
        <translation>Upload-Zyklus erfolgreich</translation>
    </message>
    <message>
        <source>Upload cycle failed: %1</source>
        <translation>Upload-Zyklus fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>LinkCommands</name>
    <message>
        <source>An uploader runs for this user but does not answer; nothing was started.</source>
        <translation>Für diesen Benutzer läuft ein Uploader, der aber nicht antwortet; es wurde nichts gestartet.</translation>
    </message>
    <message>
        <source>No uploader runs for this user: nothing was started.</source>
        <translation>Für diesen Benutzer läuft kein Uploader: Es wurde nichts gestartet.</translation>
    </message>
    <message>
        <source>An upload cycle has started.</source>
        <translation>Ein Upload-Zyklus hat begonnen.</translation>
    </message>
    <message>
        <source>An upload cycle runs already; none was started.</source>
        <translation>Es läuft bereits ein Upload-Zyklus; es wurde keiner gestartet.</translation>
    </message>
    <message>
        <source>The uploads are stopped; start them first.</source>
        <translation>Die Uploads sind angehalten; starten Sie sie zuerst.</translation>
    </message>
    <message>
        <source>The uploader cannot start a cycle now (it is connecting to the database server); none was started.</source>
        <translation>Der Uploader kann jetzt keinen Zyklus starten (er verbindet sich gerade mit dem Datenbankserver); es wurde keiner gestartet.</translation>
    </message>
    <message>
        <source>An uploader runs for this user but does not answer; no day was sent again.</source>
        <translation>Für diesen Benutzer läuft ein Uploader, der aber nicht antwortet; es wurde kein Tag erneut gesendet.</translation>
    </message>
    <message>
        <source>The running uploader cannot send days again now (its uploads are stopped, it is connecting to the database server, or days wait to be sent again already); no day was sent again.</source>
        <translation>Der laufende Uploader kann jetzt keine Tage erneut senden (seine Uploads sind angehalten, er verbindet sich gerade mit dem Datenbankserver, oder es warten bereits Tage darauf, erneut gesendet zu werden); es wurde kein Tag erneut gesendet.</translation>
    </message>
    <message>
        <source>The running uploader sends the days again; its log says how it goes.</source>
        <translation>Der laufende Uploader sendet die Tage erneut; sein Protokoll zeigt den Verlauf.</translation>
    </message>
    <message>
        <source>The running uploader ended before the days were sent again.</source>
        <translation>Der laufende Uploader wurde beendet, bevor die Tage erneut gesendet waren.</translation>
    </message>
    <message>
        <source>Sending the days again failed; the uploader&apos;s log says why and at which day it stopped.</source>
        <translation>Das erneute Senden der Tage ist fehlgeschlagen; das Protokoll des Uploaders nennt den Grund und den Tag, an dem es anhielt.</translation>
    </message>
    <message>
        <source>The days were sent again.</source>
        <translation>Die Tage wurden erneut gesendet.</translation>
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
        <translation>Die Messwertdatei %1 kann nicht geschrieben werden (%2); die Uploads laufen weiter.</translation>
    </message>
</context>
<context>
    <name>OnceCommand</name>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>no day</source>
        <translation>kein Tag</translation>
    </message>
    <message>
        <source>Dry run: 1 request written for %1, nothing sent.</source>
        <translation>Probelauf: 1 Anfrage für %1 ausgegeben, nichts gesendet.</translation>
    </message>
    <message>
        <source>Dry run: %1 requests written for %2, nothing sent.</source>
        <translation>Probelauf: %1 Anfragen für %2 ausgegeben, nichts gesendet.</translation>
    </message>
    <message>
        <source>Sending the days again stopped at %1; the days after it were not sent.</source>
        <translation>Das erneute Senden der Tage hielt bei %1 an; die Tage danach wurden nicht gesendet.</translation>
    </message>
    <message>
        <source>Ending on %1 (signal %2)</source>
        <translation>Beendet durch %1 (Signal %2)</translation>
    </message>
    <message>
        <source>Stopped by a signal before the upload cycle began.</source>
        <translation>Durch ein Signal angehalten, bevor der Upload-Zyklus begann.</translation>
    </message>
    <message>
        <source>The point-of-sale database server cannot be reached.</source>
        <translation>Der Datenbankserver der Kasse ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The point-of-sale database server cannot be reached: %1</source>
        <translation>Der Datenbankserver der Kasse ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>No days uploaded.</source>
        <translation>Keine Tage hochgeladen.</translation>
    </message>
    <message>
        <source>Uploaded 1 day: %1.</source>
        <translation>1 Tag hochgeladen: %1.</translation>
    </message>
    <message>
        <source>Uploaded %1 days: %2 to %3.</source>
        <translation>%1 Tage hochgeladen: %2 bis %3.</translation>
    </message>
    <message>
        <source>The upload cycle failed: %1</source>
        <translation>Der Upload-Zyklus ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The dashboard service refused the request for its last business day (HTTP status %1); the log above says why.</source>
        <translation>Der Dashboard-Dienst hat die Anfrage nach seinem letzten Geschäftstag abgelehnt (HTTP-Status %1); das Protokoll oben nennt den Grund.</translation>
    </message>
    <message>
        <source>The upload cycle was stopped by a signal.</source>
        <translation>Der Upload-Zyklus wurde durch ein Signal angehalten.</translation>
    </message>
    <message>
        <source>The upload cycle failed; the log above says why.</source>
        <translation>Der Upload-Zyklus ist fehlgeschlagen; das Protokoll oben nennt den Grund.</translation>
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
</context>
<context>
    <name>ProgramWithoutWindow</name>
    <message>
        <source>Another uploader of this user (process %1) runs but does not answer; this service waits and takes the uploads over when it ends.</source>
        <translation>Ein anderer Uploader dieses Benutzers (Prozess %1) läuft, antwortet aber nicht; dieser Dienst wartet und übernimmt die Uploads, wenn er endet.</translation>
    </message>
    <message>
        <source>Uploads run in the %1 (process %2); this service waits and takes them over when it ends.</source>
        <translation>Die Uploads laufen im %1 (Prozess %2); dieser Dienst wartet und übernimmt sie, wenn es endet.</translation>
    </message>
    <message>
        <source>Another uploader of this user runs; this service waits and takes the uploads over when it ends.</source>
        <translation>Ein anderer Uploader dieses Benutzers läuft; dieser Dienst wartet und übernimmt die Uploads, wenn er endet.</translation>
    </message>
    <message>
        <source>The other uploader has ended; this service takes the uploads over.</source>
        <translation>Der andere Uploader wurde beendet; dieser Dienst übernimmt die Uploads.</translation>
    </message>
    <message>
        <source>Halvane Dashboard Uploader is already running for this user.</source>
        <translation>Halvane Dashboard Uploader läuft für diesen Benutzer bereits.</translation>
    </message>
</context>
<context>
    <name>ResendDaysDialog</name>
    <message>
        <source>Upload days again</source>
        <translation>Tage erneut senden</translation>
    </message>
    <message>
        <source>The figures of these days are sent to the dashboard again, as their first upload sent them. The activity log tells how it goes.</source>
        <translation>Die Zahlen dieser Tage werden erneut an das Dashboard gesendet, so wie ihr erster Upload sie gesendet hat. Das Aktivitätsprotokoll zeigt den Verlauf.</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Erster Tag</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Senden</translation>
    </message>
</context>
<context>
    <name>ResendRange</name>
    <message>
        <source>Choose the first and the last day.</source>
        <translation>Wählen Sie den ersten und den letzten Tag.</translation>
    </message>
    <message>
        <source>%1 lies before %2, the oldest day that can be sent again (%3 days back).</source>
        <translation>%1 liegt vor %2, dem ältesten Tag, der erneut gesendet werden kann (%3 Tage zurück).</translation>
    </message>
    <message>
        <source>%1 lies after today, %2.</source>
        <translation>%1 liegt nach dem heutigen Tag, %2.</translation>
    </message>
    <message>
        <source>The first day, %1, lies after the last day, %2.</source>
        <translation>Der erste Tag, %1, liegt nach dem letzten Tag, %2.</translation>
    </message>
</context>
<context>
    <name>RestClient</name>
    <message>
        <source>The headers of the dashboard service&apos;s answer to the request %1 are larger than %2.</source>
        <translation>Die Kopfzeilen der Antwort des Dashboard-Dienstes auf die Anfrage %1 sind größer als %2.</translation>
    </message>
    <message>
        <source>The answer of the dashboard service to the request %1 is larger than %2.</source>
        <translation>Die Antwort des Dashboard-Dienstes auf die Anfrage %1 ist größer als %2.</translation>
    </message>
    <message>
        <source>The CA file &quot;%1&quot; holds no readable certificate.</source>
        <translation>Die CA-Datei „%1“ enthält kein lesbares Zertifikat.</translation>
    </message>
    <message>
        <source>The dashboard service address &quot;%1&quot; is not a valid URL.</source>
        <translation>Die Adresse des Dashboard-Dienstes „%1“ ist keine gültige URL.</translation>
    </message>
    <message>
        <source>The request %1 was redirected to another server, %2; the redirect was refused.</source>
        <translation>Die Anfrage %1 wurde an einen anderen Server umgeleitet, %2; die Umleitung wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The request %1 failed: too many redirects.</source>
        <translation>Die Anfrage %1 ist fehlgeschlagen: zu viele Umleitungen.</translation>
    </message>
    <message>
        <source>The request %1 was not sent: the proxy setting cannot be used.</source>
        <translation>Die Anfrage %1 wurde nicht gesendet: Die Proxy-Einstellung kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The dashboard service did not answer the request %1 within %2 s.</source>
        <translation>Der Dashboard-Dienst hat die Anfrage %1 nicht innerhalb von %2 s beantwortet.</translation>
    </message>
    <message>
        <source>The request %1 was abandoned: the upload was stopped.</source>
        <translation>Die Anfrage %1 wurde abgebrochen: Der Upload wurde angehalten.</translation>
    </message>
    <message>
        <source>The request %1 failed: %2.</source>
        <translation>Die Anfrage %1 ist fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 at %2:%3</source>
        <translation>%1 unter %2:%3</translation>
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
        <source>The database server &quot;%1&quot; was not found; connecting to the new server &quot;%2&quot;.</source>
        <translation>Der Datenbankserver „%1“ wurde nicht gefunden; es wird mit dem neuen Server „%2“ verbunden.</translation>
    </message>
</context>
<context>
    <name>ServiceMode</name>
    <message>
        <source>The settings could not be read again (%1): %2. Nothing is uploaded until they can be read.</source>
        <translation>Die Einstellungen konnten nicht erneut gelesen werden (%1): %2. Es wird nichts hochgeladen, bis sie gelesen werden können.</translation>
    </message>
    <message>
        <source>Stop requested (signal %1)</source>
        <translation>Anhalten angefordert (Signal %1)</translation>
    </message>
    <message>
        <source>Settings read again (%1); the next cycle uses them</source>
        <translation>Einstellungen erneut gelesen (%1); der nächste Zyklus verwendet sie</translation>
    </message>
    <message>
        <source>Ending on %1 (signal %2)</source>
        <translation>Beendet durch %1 (Signal %2)</translation>
    </message>
    <message>
        <source>Service mode started</source>
        <translation>Dienstmodus gestartet</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>it does not exist</source>
        <translation>er existiert nicht</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>er ist kein Ordner</translation>
    </message>
    <message>
        <source>The runtime folder %1 cannot hold the uploader&apos;s lock and link (%2); they are kept in %3 instead.</source>
        <translation>Der Laufzeitordner %1 kann Sperre und Verbindung des Uploaders nicht aufnehmen (%2); sie liegen stattdessen in %3.</translation>
    </message>
    <message>
        <source>The runtime folder %1 (XDG_RUNTIME_DIR) is not used, as it is not the user&apos;s alone (mode 0700); the uploader&apos;s lock and link are in %2.</source>
        <translation>Der Laufzeitordner %1 (XDG_RUNTIME_DIR) wird nicht verwendet, da er nicht allein dem Benutzer gehört (Modus 0700); Sperre und Verbindung des Uploaders liegen in %2.</translation>
    </message>
    <message>
        <source>The link for windows and --status at %1 stopped listening (%2).</source>
        <translation>Die Verbindung für Fenster und --status unter %1 hört nicht mehr zu (%2).</translation>
    </message>
    <message>
        <source>The lock %1 cannot be made; another uploader of this user would not be noticed.</source>
        <translation>Die Sperre %1 kann nicht angelegt werden; ein anderer Uploader dieses Benutzers würde nicht bemerkt.</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>an seiner Stelle ist ein Ordner</translation>
    </message>
    <message>
        <source>The link for windows and --status cannot be made at %1 (%2); uploads go on, but no window or --status reaches this uploader until it can.</source>
        <translation>Die Verbindung für Fenster und --status kann unter %1 nicht angelegt werden (%2); die Uploads laufen weiter, aber kein Fenster und kein --status erreicht diesen Uploader, bis das möglich ist.</translation>
    </message>
    <message>
        <source>a folder is in the place of its link %1</source>
        <translation>an der Stelle seiner Verbindung %1 ist ein Ordner</translation>
    </message>
    <message>
        <source>its link %1 is missing</source>
        <translation>seine Verbindung %1 fehlt</translation>
    </message>
    <message>
        <source>it does not answer at its link %1 (it may be stopped or hung)</source>
        <translation>er antwortet nicht an seiner Verbindung %1 (er ist vielleicht angehalten oder hängt)</translation>
    </message>
    <message>
        <source>The link for windows and --status works again.</source>
        <translation>Die Verbindung für Fenster und --status funktioniert wieder.</translation>
    </message>
</context>
<context>
    <name>StandardErrorLog</name>
    <message>
        <source>Standard error cannot be written any more (%1); the log lines are kept in %2 only.</source>
        <translation>Die Standardfehlerausgabe kann nicht mehr geschrieben werden (%1); die Protokollzeilen werden nur noch in %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 log lines could not be kept in this file (%2).</source>
        <translation>%1 Protokollzeilen konnten in dieser Datei nicht aufbewahrt werden (%2).</translation>
    </message>
    <message>
        <source>The log file %1 cannot be kept (%2); log lines are lost until it can.</source>
        <translation>Die Protokolldatei %1 kann nicht geführt werden (%2); Protokollzeilen gehen verloren, bis das möglich ist.</translation>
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
        <translation>Die Uploads sind in einem unbekannten Zustand: Für diesen Benutzer läuft ein Uploader (Prozess %1), aber %2.</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>Countdown: the uploads start by themselves at %1 (in %2 s).</source>
        <translation>Countdown: Die Uploads starten von selbst um %1 (in %2 s).</translation>
    </message>
    <message>
        <source>Link: %1</source>
        <translation>Verbindung: %1</translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation>Protokolldatei: %1</translation>
    </message>
    <message>
        <source>window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>service</source>
        <translation>Dienst</translation>
    </message>
    <message>
        <source>Uploads are not running: no uploader runs for this user.</source>
        <translation>Die Uploads laufen nicht: Für diesen Benutzer läuft kein Uploader.</translation>
    </message>
    <message>
        <source>Uploader: running in the %1 (process %2)</source>
        <translation>Uploader: läuft im %1 (Prozess %2)</translation>
    </message>
    <message>
        <source>Uploader: stopped in the %1 (process %2)</source>
        <translation>Uploader: angehalten im %1 (Prozess %2)</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Last upload: none since it started</source>
        <translation>Letzter Upload: keiner seit dem Start</translation>
    </message>
    <message>
        <source>Last upload: %1, business days up to %2</source>
        <translation>Letzter Upload: %1, Geschäftstage bis %2</translation>
    </message>
    <message>
        <source>Next cycle: none armed</source>
        <translation>Nächster Zyklus: keiner geplant</translation>
    </message>
    <message>
        <source>Next cycle: %1</source>
        <translation>Nächster Zyklus: %1</translation>
    </message>
    <message>
        <source>Last problem: none</source>
        <translation>Letztes Problem: keines</translation>
    </message>
    <message>
        <source>Last problem: %1</source>
        <translation>Letztes Problem: %1</translation>
    </message>
</context>
<context>
    <name>StopSignals</name>
    <message>
        <source>Unable to watch for stop signals.</source>
        <translation>Haltesignale können nicht überwacht werden.</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>Signal %1</translation>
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
    <message>
        <source>Each upload cycle first sends these business days before the dashboard&apos;s last one again, so that late changes at the point of sale reach the dashboard (0 to %1).</source>
        <translation>Jeder Upload-Zyklus sendet zuerst so viele Geschäftstage vor dem letzten Tag des Dashboards erneut, damit späte Änderungen an der Kasse das Dashboard erreichen (0 bis %1).</translation>
    </message>
    <message>
        <source>Note: 0 = none</source>
        <translation>Hinweis: 0 = keine</translation>
    </message>
    <message>
        <source>&amp;Resend Days:</source>
        <translation>Tage er&amp;neut senden:</translation>
    </message>
    <message>
        <source>Resend Days takes a number of days from 0 to %1.</source>
        <translation>„Tage erneut senden“ nimmt eine Anzahl von Tagen von 0 bis %1.</translation>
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
    <message>
        <source>The uploader cannot send days again now: its uploads are stopped, it is connecting to the database server, or days wait to be sent again already.</source>
        <translation>Der Uploader kann jetzt keine Tage erneut senden: Seine Uploads sind angehalten, er verbindet sich gerade mit dem Datenbankserver, oder es warten bereits Tage darauf, erneut gesendet zu werden.</translation>
    </message>
</context>
<context>
    <name>TformUploadData</name>
    <message>
        <source>Sending the days from %1 to %2 again, as asked</source>
        <translation>Die Tage von %1 bis %2 werden wie gewünscht erneut gesendet</translation>
    </message>
    <message>
        <source>Sending the days from %1 to %2 again, before the dashboard&apos;s last business day (Resend Days)</source>
        <translation>Die Tage von %1 bis %2 vor dem letzten Geschäftstag des Dashboards werden erneut gesendet (Resend Days)</translation>
    </message>
    <message>
        <source>Address: %1
HTTP status: %2</source>
        <translation>Adresse: %1
HTTP-Status: %2</translation>
    </message>
    <message>
        <source>
Answer: %1</source>
        <translation>
Antwort: %1</translation>
    </message>
    <message>
        <source>There was an error connecting to the server.</source>
        <translation>Beim Verbinden mit dem Server ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An unknown error.</source>
        <translation>Ein unbekannter Fehler.</translation>
    </message>
    <message>
        <source>No new data to upload</source>
        <translation>Keine neuen Daten zum Hochladen</translation>
    </message>
    <message>
        <source>No data to upload</source>
        <translation>Keine Daten zum Hochladen</translation>
    </message>
    <message>
        <source>No new hourly sales data to upload for %1</source>
        <translation>Keine neuen stündlichen Umsatzdaten zum Hochladen für %1</translation>
    </message>
    <message>
        <source>hourly sales</source>
        <translation>Stundenumsätze</translation>
    </message>
    <message>
        <source>Uploaded hourly sales data (%1) for %2</source>
        <translation>Stündliche Umsatzdaten (%1) für %2 hochgeladen</translation>
    </message>
    <message>
        <source>No new category sales to upload for %1</source>
        <translation>Keine neuen Umsätze nach Kategorie zum Hochladen für %1</translation>
    </message>
    <message>
        <source>category sales</source>
        <translation>Kategorieumsätze</translation>
    </message>
    <message>
        <source>Uploaded category sales data (%1) for %2</source>
        <translation>Umsatzdaten nach Kategorie (%1) für %2 hochgeladen</translation>
    </message>
    <message>
        <source>No new labor cost data to upload for %1</source>
        <translation>Keine neuen Personalkostendaten zum Hochladen für %1</translation>
    </message>
    <message>
        <source>labor costs</source>
        <translation>Personalkosten</translation>
    </message>
    <message>
        <source>Uploaded labor costs data (%1) for %2</source>
        <translation>Personalkostendaten (%1) für %2 hochgeladen</translation>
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
        <translation>Der Dashboard-Dienst gab auf den Upload „%1“ für %2 eine unerwartete Antwort (HTTP-Status %3).</translation>
    </message>
    <message>
        <source>The dashboard service gave an unexpected answer to the %1 upload for %2.

%3</source>
        <translation>Der Dashboard-Dienst gab auf den Upload „%1“ für %2 eine unerwartete Antwort.

%3</translation>
    </message>
    <message>
        <source>The dashboard service refused the %1 upload for %2 (HTTP status %3).</source>
        <translation>Der Dashboard-Dienst hat den Upload „%1“ für %2 abgelehnt (HTTP-Status %3).</translation>
    </message>
    <message>
        <source>The dashboard service refused the %1 upload for %2.

%3</source>
        <translation>Der Dashboard-Dienst hat den Upload „%1“ für %2 abgelehnt.

%3</translation>
    </message>
</context>
<context>
    <name>UploadEngine</name>
    <message>
        <source>No connection to the point-of-sale database, will try again in %1: %2</source>
        <translation>Keine Verbindung zur Kassendatenbank, neuer Versuch in %1: %2</translation>
    </message>
    <message>
        <source>Point-of-sale database problem, will try again in 30 minutes.</source>
        <translation>Problem mit der Kassendatenbank, neuer Versuch in 30 Minuten.</translation>
    </message>
    <message>
        <source>Server is stopped</source>
        <translation>Server ist angehalten</translation>
    </message>
    <message>
        <source>Server is running</source>
        <translation>Server läuft</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung läuft</translation>
    </message>
    <message>
        <source>Data upload problem, will try again in 30 minutes.</source>
        <translation>Problem beim Hochladen der Daten, neuer Versuch in 30 Minuten.</translation>
    </message>
    <message>
        <source>Enter the company code, store code and upload password in Settings, then press Start.</source>
        <translation>Geben Sie Firmencode, Filialcode und Upload-Passwort in den Einstellungen ein und klicken Sie dann auf Start.</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>unknown reason</source>
        <translation>unbekannter Grund</translation>
    </message>
    <message>
        <source>Server started</source>
        <translation>Server gestartet</translation>
    </message>
    <message>
        <source>Cannot connect to the database server: %1</source>
        <translation>Keine Verbindung zum Datenbankserver möglich: %1</translation>
    </message>
    <message>
        <source>Server stopped</source>
        <translation>Server angehalten</translation>
    </message>
    <message>
        <source>The upload cycle ended with an error: %1</source>
        <translation>Der Upload-Zyklus endete mit einem Fehler: %1</translation>
    </message>
    <message>
        <source>The last upload cycle failed; the log says why.</source>
        <translation>Der letzte Upload-Zyklus ist fehlgeschlagen; das Protokoll nennt den Grund.</translation>
    </message>
    <message>
        <source>%1 Will try again in 30 minutes.</source>
        <translation>%1 Neuer Versuch in 30 Minuten.</translation>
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
    <message>
        <source>Upload &amp;days again…</source>
        <translation>Tage e&amp;rneut senden…</translation>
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
</context>
<context>
    <name>main</name>
    <message>
        <source>Try --help.</source>
        <translation>Mit --help gibt es eine Übersicht.</translation>
    </message>
</context>
</TS>
