<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ActivityLogModel</name>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>CauseText</name>
    <message>
        <source>The proxy server %1, set in the desktop&apos;s proxy settings, cannot carry a secure connection, so nothing was sent: set an HTTP or a SOCKS 5 proxy there, or none.</source>
        <translation>El servidor proxy %1, indicado en la configuración de proxy del escritorio, no puede llevar una conexión segura, así que no se envió nada: configure allí un proxy HTTP o SOCKS 5, o ninguno.</translation>
    </message>
    <message>
        <source>The proxy setting in %1, &quot;%2&quot;, is not one the program can use, so nothing was sent: give a proxy as http://, https://, socks5:// or socks5h:// and its host, or remove the setting.</source>
        <translation>La configuración de proxy en %1, «%2», no es una que el programa pueda usar, así que no se envió nada: indique un proxy como http://, https://, socks5:// o socks5h:// y su host, o elimine la configuración.</translation>
    </message>
    <message>
        <source>%1 could not be reached securely: its certificate was not accepted (%2)</source>
        <translation>No se pudo llegar de forma segura a %1: su certificado no fue aceptado (%2)</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: its &quot;%1&quot; is %2, which is out of the range of an amount.</source>
        <translation>El programa no entiende la respuesta del servicio del panel: su «%1» es %2, que está fuera del rango de un importe.</translation>
    </message>
    <message>
        <source>The dashboard service gave an unexpected answer (HTTP status %1), not the one that takes an upload.</source>
        <translation>El servicio del panel dio una respuesta inesperada (estado HTTP %1), no la que acepta una carga.</translation>
    </message>
    <message>
        <source>The point-of-sale database server at %1</source>
        <translation>El servidor de base de datos del punto de venta en %1</translation>
    </message>
    <message>
        <source>The point-of-sale database server</source>
        <translation>El servidor de base de datos del punto de venta</translation>
    </message>
    <message>
        <source>%1 refused the connection: the server may not be running, or the address or port may be wrong.</source>
        <translation>%1 rechazó la conexión: puede que el servidor no esté en marcha o que la dirección o el puerto sean incorrectos.</translation>
    </message>
    <message>
        <source>%1 took too long to answer a query (longer than &quot;Query Timeout&quot; in section [id] of the settings file allows).</source>
        <translation>%1 tardó demasiado en responder a una consulta (más de lo que permite «Query Timeout» en la sección [id] del archivo de configuración).</translation>
    </message>
    <message>
        <source>%1 did not answer in time: check that its computer is on and reachable on the network.</source>
        <translation>%1 no respondió a tiempo: compruebe que su equipo esté encendido y accesible en la red.</translation>
    </message>
    <message>
        <source>The connection to the point-of-sale database was lost (%1): the server may have been restarted or the network interrupted.</source>
        <translation>Se perdió la conexión con la base de datos del punto de venta (%1): puede que el servidor se haya reiniciado o que la red se haya interrumpido.</translation>
    </message>
    <message>
        <source>its server</source>
        <translation>su servidor</translation>
    </message>
    <message>
        <source>%1 cannot be reached from this computer: check the network and the server&apos;s address.</source>
        <translation>No se puede llegar a %1 desde este equipo: compruebe la red y la dirección del servidor.</translation>
    </message>
    <message>
        <source>The point-of-sale server remembered as &quot;%1&quot; did not answer the search for servers. Check that it runs and that no firewall between the two computers blocks UDP ports 22009 and 22010; or give its address as ServerIP in section [Database] of %2; or choose the server again with halvane-dashboard-uploader --configure.</source>
        <translation>El servidor del punto de venta recordado como «%1» no respondió a la búsqueda de servidores. Compruebe que esté en marcha y que ningún cortafuegos entre los dos equipos bloquee los puertos UDP 22009 y 22010; o indique su dirección como ServerIP en la sección [Database] de %2; o vuelva a elegir el servidor con halvane-dashboard-uploader --configure.</translation>
    </message>
    <message>
        <source>The proxy server %1, set in %2,</source>
        <translation>El servidor proxy %1, indicado en %2,</translation>
    </message>
    <message>
        <source>the desktop&apos;s proxy settings</source>
        <translation>la configuración de proxy del escritorio</translation>
    </message>
    <message>
        <source>its certificate comes from an authority this computer does not trust (a service with an authority of its own is trusted when &quot;CA File&quot; in section [web] of the settings file names that authority&apos;s certificate)</source>
        <translation>su certificado procede de una autoridad en la que este equipo no confía (se confía en un servicio con autoridad propia cuando «CA File» en la sección [web] del archivo de configuración indica el certificado de esa autoridad)</translation>
    </message>
    <message>
        <source>its certificate has expired</source>
        <translation>su certificado ha caducado</translation>
    </message>
    <message>
        <source>its certificate is not valid yet; check this computer&apos;s date and time</source>
        <translation>su certificado aún no es válido; compruebe la fecha y la hora de este equipo</translation>
    </message>
    <message>
        <source>its certificate is made out for another name than %1</source>
        <translation>su certificado está emitido para otro nombre distinto de %1</translation>
    </message>
    <message>
        <source>its certificate has been withdrawn</source>
        <translation>su certificado ha sido revocado</translation>
    </message>
    <message>
        <source>its certificate was not accepted (%1)</source>
        <translation>su certificado no fue aceptado (%1)</translation>
    </message>
    <message>
        <source>the two sides did not agree on how to protect the connection</source>
        <translation>las dos partes no se pusieron de acuerdo en cómo proteger la conexión</translation>
    </message>
    <message>
        <source>the two sides did not agree on how to protect the connection (%1)</source>
        <translation>las dos partes no se pusieron de acuerdo en cómo proteger la conexión (%1)</translation>
    </message>
    <message>
        <source>Cause: </source>
        <translation>Causa: </translation>
    </message>
    <message>
        <source>%1 could not connect to the dashboard service at %2: the service refused the connection.</source>
        <translation>%1 no pudo conectar con el servicio del panel en %2: el servicio rechazó la conexión.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 refused the connection: the service may be down, or the address may be wrong.</source>
        <translation>El servicio del panel en %1 rechazó la conexión: puede que el servicio no esté disponible o que la dirección sea incorrecta.</translation>
    </message>
    <message>
        <source>%1 could not find the dashboard service&apos;s name, %2.</source>
        <translation>%1 no pudo encontrar el nombre del servicio del panel, %2.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s name, %1, could not be looked up: check this computer&apos;s network connection and the dashboard address.</source>
        <translation>No se pudo resolver el nombre del servicio del panel, %1: compruebe la conexión de red de este equipo y la dirección del panel.</translation>
    </message>
    <message>
        <source>This computer has no network connection that reaches the dashboard service at %1.</source>
        <translation>Este equipo no tiene ninguna conexión de red que llegue al servicio del panel en %1.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 ended the connection without an answer.</source>
        <translation>El servicio del panel en %1 cerró la conexión sin responder.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 ended the connection in the middle of its answer.</source>
        <translation>El servicio del panel en %1 cerró la conexión a mitad de su respuesta.</translation>
    </message>
    <message>
        <source>What came back from %1 is not the answer of a web service: is this the dashboard service&apos;s address?</source>
        <translation>Lo que llegó de %1 no es la respuesta de un servicio web: ¿es esta la dirección del servicio del panel?</translation>
    </message>
    <message>
        <source>No secure connection to the dashboard service at %1 could be made: %2</source>
        <translation>No se pudo establecer una conexión segura con el servicio del panel en %1: %2</translation>
    </message>
    <message>
        <source>The connection to the dashboard service at %1 failed: %2</source>
        <translation>Falló la conexión con el servicio del panel en %1: %2</translation>
    </message>
    <message>
        <source>%1 was not found: its name could not be looked up.</source>
        <translation>No se encontró %1: no se pudo resolver su nombre.</translation>
    </message>
    <message>
        <source>%1 refused the connection: it may be down, or the setting may be wrong.</source>
        <translation>%1 rechazó la conexión: puede que no esté disponible o que la configuración sea incorrecta.</translation>
    </message>
    <message>
        <source>%1 ended the connection.</source>
        <translation>%1 cerró la conexión.</translation>
    </message>
    <message>
        <source>%1 did not answer in time.</source>
        <translation>%1 no respondió a tiempo.</translation>
    </message>
    <message>
        <source>enter them in the desktop&apos;s proxy settings</source>
        <translation>introdúzcalos en la configuración de proxy del escritorio</translation>
    </message>
    <message>
        <source>put them into %1 as http://user:password@host:port</source>
        <translation>póngalos en %1 como http://usuario:contraseña@host:puerto</translation>
    </message>
    <message>
        <source>%1 asks for a user name and password: %2.</source>
        <translation>%1 pide un nombre de usuario y una contraseña: %2.</translation>
    </message>
    <message>
        <source>%1 did not accept the user name &quot;%2&quot; with its password: %3.</source>
        <translation>%1 no aceptó el nombre de usuario «%2» con su contraseña: %3.</translation>
    </message>
    <message>
        <source>%1 refuses connections to port %2 of %3, where the dashboard service is.</source>
        <translation>%1 rechaza las conexiones al puerto %2 de %3, donde está el servicio del panel.</translation>
    </message>
    <message>
        <source>%1 answered in a way the program does not understand.</source>
        <translation>%1 respondió de una forma que el programa no entiende.</translation>
    </message>
    <message>
        <source>The dashboard service at %1 did not answer within %2 seconds.</source>
        <translation>El servicio del panel en %1 no respondió en %2 segundos.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is larger than the program reads: its headers alone are larger than %1.</source>
        <translation>La respuesta del servicio del panel es mayor de lo que el programa lee: solo sus cabeceras ya superan %1.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is larger than the %1 the program reads.</source>
        <translation>La respuesta del servicio del panel supera los %1 que el programa lee.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: it is empty.</source>
        <translation>El programa no entiende la respuesta del servicio del panel: está vacía.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: it begins &quot;%1&quot;.</source>
        <translation>El programa no entiende la respuesta del servicio del panel: empieza por «%1».</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: it lacks &quot;%1&quot;.</source>
        <translation>El programa no entiende la respuesta del servicio del panel: le falta «%1».</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s answer is not one the program understands: its &quot;%1&quot; is &quot;%2&quot;, which is not a date.</source>
        <translation>El programa no entiende la respuesta del servicio del panel: su «%1» es «%2», que no es una fecha.</translation>
    </message>
    <message>
        <source>The dashboard service sent the request on to another server, %1; the program does not follow it there, since the request carries the store&apos;s password.</source>
        <translation>El servicio del panel redirigió la solicitud a otro servidor, %1; el programa no la sigue hasta allí, porque la solicitud lleva la contraseña de la tienda.</translation>
    </message>
    <message>
        <source>The upload was stopped before the dashboard service answered.</source>
        <translation>La carga se detuvo antes de que respondiera el servicio del panel.</translation>
    </message>
    <message>
        <source>The dashboard service kept sending the request on to other addresses without answering it.</source>
        <translation>El servicio del panel siguió redirigiendo la solicitud a otras direcciones sin responderla.</translation>
    </message>
    <message>
        <source>The file that &quot;CA File&quot; in section [web] of the settings file names, %1, holds no certificate the program can read.</source>
        <translation>El archivo que indica «CA File» en la sección [web] del archivo de configuración, %1, no contiene ningún certificado que el programa pueda leer.</translation>
    </message>
    <message>
        <source>The dashboard service did not accept the figures as they were sent.</source>
        <translation>El servicio del panel no aceptó las cifras tal como se enviaron.</translation>
    </message>
    <message>
        <source>The dashboard service did not accept the store&apos;s codes or password: check them in Settings.</source>
        <translation>El servicio del panel no aceptó los códigos o la contraseña de la tienda: compruébelos en Configuración.</translation>
    </message>
    <message>
        <source>The dashboard service does not let this store upload: check the store&apos;s codes and password in Settings.</source>
        <translation>El servicio del panel no permite cargar a esta tienda: compruebe los códigos y la contraseña de la tienda en Configuración.</translation>
    </message>
    <message>
        <source>The dashboard service does not know the address of this upload: check &quot;URL&quot; in section [web] of the settings file.</source>
        <translation>El servicio del panel no conoce la dirección de esta carga: compruebe «URL» en la sección [web] del archivo de configuración.</translation>
    </message>
    <message>
        <source>The dashboard service gave up waiting for the upload.</source>
        <translation>El servicio del panel dejó de esperar la carga.</translation>
    </message>
    <message>
        <source>The upload is too large for the server.</source>
        <translation>La carga es demasiado grande para el servidor.</translation>
    </message>
    <message>
        <source>The dashboard service is receiving too many requests and asks the program to wait.</source>
        <translation>El servicio del panel está recibiendo demasiadas solicitudes y pide al programa que espere.</translation>
    </message>
    <message>
        <source>A server on the way to the dashboard service got no good answer from it.</source>
        <translation>Un servidor en el camino hacia el servicio del panel no obtuvo de él una respuesta válida.</translation>
    </message>
    <message>
        <source>The dashboard service is not available at the moment.</source>
        <translation>El servicio del panel no está disponible en este momento.</translation>
    </message>
    <message>
        <source>The dashboard service had a problem of its own.</source>
        <translation>El servicio del panel tuvo un problema propio.</translation>
    </message>
    <message>
        <source>The dashboard service refused the upload.</source>
        <translation>El servicio del panel rechazó la carga.</translation>
    </message>
    <message>
        <source>The point-of-sale database server at %1 refused the login of &quot;%2&quot;: the password the program gives is &quot;%3&quot; in section [Database] of %4 (the server&apos;s factory password when the key is not there), and it must be the server&apos;s.</source>
        <translation>El servidor de base de datos del punto de venta en %1 rechazó el inicio de sesión de «%2»: la contraseña que da el programa es «%3» en la sección [Database] de %4 (la contraseña de fábrica del servidor si la clave no está), y debe ser la del servidor.</translation>
    </message>
    <message>
        <source>The point-of-sale database at %1 lacks a table the program reads: is this the right point-of-sale server?</source>
        <translation>A la base de datos del punto de venta en %1 le falta una tabla que el programa lee: ¿es este el servidor del punto de venta correcto?</translation>
    </message>
    <message>
        <source>The point-of-sale database at %1 has no table &quot;%2&quot;: is this the right point-of-sale server?</source>
        <translation>La base de datos del punto de venta en %1 no tiene la tabla «%2»: ¿es este el servidor del punto de venta correcto?</translation>
    </message>
    <message>
        <source>The program tries again at %1.</source>
        <translation>El programa lo vuelve a intentar a las %1.</translation>
    </message>
    <message>
        <source>The program tries again on %1 at %2.</source>
        <translation>El programa lo vuelve a intentar el %1 a las %2.</translation>
    </message>
    <message>
        <source>The upload service is stopped: nothing more is uploaded until it is started again.</source>
        <translation>El servicio de carga está detenido: no se carga nada más hasta que se vuelva a iniciar.</translation>
    </message>
    <message>
        <source>The upload password cannot be read; enter it again in Settings, or with halvane-dashboard-uploader --configure</source>
        <translation>No se puede leer la contraseña de carga; vuelva a introducirla en Configuración o con halvane-dashboard-uploader --configure</translation>
    </message>
    <message>
        <source>The upload password cannot be read; enter it again in Settings</source>
        <translation>No se puede leer la contraseña de carga; vuelva a introducirla en Configuración</translation>
    </message>
    <message>
        <source>The settings file cannot be read (%1); nothing is uploaded until it can be read.</source>
        <translation>No se puede leer el archivo de configuración (%1); no se carga nada hasta que se pueda leer.</translation>
    </message>
    <message>
        <source>The store codes are not set: enter the company code, store code and upload password in Settings first; nothing is uploaded until then.</source>
        <translation>Los códigos de la tienda no están configurados: introduzca primero el código de empresa, el código de tienda y la contraseña de carga en Configuración; hasta entonces no se carga nada.</translation>
    </message>
    <message>
        <source>the dashboard address must begin with https://</source>
        <translation>la dirección del panel debe empezar por https://</translation>
    </message>
    <message>
        <source>The dashboard refused the store&apos;s codes or password (HTTP status %1); nothing is uploaded.</source>
        <translation>El panel rechazó los códigos o la contraseña de la tienda (estado HTTP %1); no se carga nada.</translation>
    </message>
    <message>
        <source>The dashboard did not answer the request for its last business day (HTTP status %1); nothing is uploaded.</source>
        <translation>El panel no respondió a la solicitud de su último día hábil (estado HTTP %1); no se carga nada.</translation>
    </message>
    <message>
        <source>The dashboard service answered a &quot;Total Count&quot; of %1, below 0; nothing is uploaded.</source>
        <translation>El servicio del panel respondió un «Total Count» de %1, menor que 0; no se carga nada.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s last business day, %1, lies after today; nothing is uploaded.</source>
        <translation>El último día hábil del servicio del panel, %1, es posterior a hoy; no se carga nada.</translation>
    </message>
    <message>
        <source>The dashboard service&apos;s last business day, %1, lies more than %2 days back; the upload starts at %3.</source>
        <translation>El último día hábil del servicio del panel, %1, queda más de %2 días atrás; la carga empieza el %3.</translation>
    </message>
    <message>
        <source>Another Halvane Dashboard Uploader runs for this user but does not answer. End it (or restart the computer), then start this program again.</source>
        <translation>Otro Halvane Dashboard Uploader está en marcha para este usuario pero no responde. Ciérrelo (o reinicie el equipo) y vuelva a iniciar este programa.</translation>
    </message>
    <message>
        <source>The answers of database servers cannot be received: UDP port %1 is in use by another program</source>
        <translation>No se pueden recibir las respuestas de los servidores de base de datos: otro programa usa el puerto UDP %1</translation>
    </message>
    <message>
        <source>The search for database servers could not be sent: is this computer on a network?</source>
        <translation>No se pudo enviar la búsqueda de servidores de base de datos: ¿está este equipo conectado a una red?</translation>
    </message>
    <message>
        <source>Several database servers answered and none is chosen. To choose one, set &quot;ServerName&quot; in section [Database] of %1 to its name (one of: %2), or &quot;ServerIP&quot; to its address.</source>
        <translation>Respondieron varios servidores de base de datos y no hay ninguno elegido. Para elegir uno, ponga en «ServerName» de la sección [Database] de %1 su nombre (uno de: %2), o en «ServerIP» su dirección.</translation>
    </message>
    <message>
        <source>No Data Servers were selected.</source>
        <translation>No se seleccionó ningún servidor de datos.</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <source>... (%1 more characters)</source>
        <translation>... (%1 caracteres más)</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>not found (defaults)</source>
        <translation>no encontrado (valores predeterminados)</translation>
    </message>
    <message>
        <source>company code</source>
        <translation>código de empresa</translation>
    </message>
    <message>
        <source>store code</source>
        <translation>código de tienda</translation>
    </message>
    <message>
        <source>upload password</source>
        <translation>contraseña de carga</translation>
    </message>
    <message>
        <source>not set: %1 (enter them in Settings, or with halvane-dashboard-uploader --configure)</source>
        <translation>sin configurar: %1 (introdúzcalos en Configuración o con halvane-dashboard-uploader --configure)</translation>
    </message>
    <message>
        <source>company %1, store %2</source>
        <translation>empresa %1, tienda %2</translation>
    </message>
    <message>
        <source>%1 at %2:%3</source>
        <translation>%1 en %2:%3</translation>
    </message>
    <message>
        <source>the service refused the store&apos;s codes or password (HTTP status %1): %2</source>
        <translation>el servicio rechazó los códigos o la contraseña de la tienda (estado HTTP %1): %2</translation>
    </message>
    <message>
        <source>%1, %2 at %3</source>
        <translation>%1, %2 en %3</translation>
    </message>
    <message>
        <source>the answer holds no company and store names: %1</source>
        <translation>la respuesta no contiene nombres de empresa y tienda: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FALLÓ</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Archivo de configuración</translation>
    </message>
    <message>
        <source>Store codes</source>
        <translation>Códigos de la tienda</translation>
    </message>
    <message>
        <source>Point-of-sale database server</source>
        <translation>Servidor de base de datos del punto de venta</translation>
    </message>
    <message>
        <source>Dashboard service</source>
        <translation>Servicio del panel</translation>
    </message>
    <message>
        <source>not asked: the store codes are not complete</source>
        <translation>no consultado: los códigos de la tienda no están completos</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--configure: the file the running uploader writes its metrics to, for Prometheus (node_exporter&apos;s textfile collector); an empty path writes none.</source>
        <translation>--configure: el archivo en el que el cargador en marcha escribe sus métricas para Prometheus (el recolector textfile de node_exporter); una ruta vacía no escribe ninguno.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>ruta</translation>
    </message>
    <message>
        <source>--configure: how many business days before the dashboard&apos;s last one each upload cycle sends again, for changes made to them later (&quot;Resend Days&quot;, 0 to %1; 0 sends only new days).</source>
        <translation>--configure: cuántos días hábiles anteriores al último del panel vuelve a enviar cada ciclo de carga, por los cambios hechos después en ellos («Resend Days», de 0 a %1; 0 envía solo los días nuevos).</translation>
    </message>
    <message>
        <source>Send the business days from this one (yyyy-mm-dd) to --to (default today) again, as a first upload of each would, then end.</source>
        <translation>Volver a enviar los días hábiles desde este (aaaa-mm-dd) hasta --to (hoy por defecto), como lo haría una primera carga de cada uno, y terminar.</translation>
    </message>
    <message>
        <source>--resend: the last day to send again (yyyy-mm-dd).</source>
        <translation>--resend: el último día que se vuelve a enviar (aaaa-mm-dd).</translation>
    </message>
    <message>
        <source>--once or --resend: read the point-of-sale data as the upload would, write each request it would send (method, resource, body; the password masked) and send none.</source>
        <translation>--once o --resend: leer los datos del punto de venta como lo haría la carga, escribir cada solicitud que enviaría (método, recurso, cuerpo; la contraseña oculta) y no enviar ninguna.</translation>
    </message>
    <message>
        <source>--dry-run: write each request into a file of its own in this folder instead of to standard output.</source>
        <translation>--dry-run: escribir cada solicitud en un archivo propio en esta carpeta en lugar de en la salida estándar.</translation>
    </message>
    <message>
        <source>--once --dry-run: start at this day (yyyy-mm-dd) without asking the dashboard service for its last one.</source>
        <translation>--once --dry-run: empezar en este día (aaaa-mm-dd) sin preguntar al servicio del panel por su último.</translation>
    </message>
    <message>
        <source>--status: the status as one JSON object with stable keys (state, where, pid, version, status, lastSuccess, lastBusinessDay, nextCycle, daysBehind, problem).</source>
        <translation>--status: el estado como un objeto JSON con claves fijas (state, where, pid, version, status, lastSuccess, lastBusinessDay, nextCycle, daysBehind, problem).</translation>
    </message>
    <message>
        <source>Have the running uploader start an upload cycle now. Exit status 0 started, 1 refused (a cycle runs, or the uploads are stopped), 3 none runs.</source>
        <translation>Hacer que el cargador en marcha inicie ahora un ciclo de carga. Estado de salida 0 iniciado, 1 rechazado (hay un ciclo en curso o las cargas están detenidas), 3 no hay ninguno en marcha.</translation>
    </message>
    <message>
        <source>--resend-days takes a number of days from 0 to %1.</source>
        <translation>--resend-days admite un número de días de 0 a %1.</translation>
    </message>
    <message>
        <source>--%1 takes a day as yyyy-mm-dd, not &quot;%2&quot;.</source>
        <translation>--%1 admite un día como aaaa-mm-dd, no «%2».</translation>
    </message>
    <message>
        <source>--%1: %2 lies before %3, the oldest day that can be sent (%4 days back).</source>
        <translation>--%1: %2 es anterior a %3, el día más antiguo que se puede enviar (%4 días atrás).</translation>
    </message>
    <message>
        <source>--%1: %2 lies after today, %3.</source>
        <translation>--%1: %2 es posterior a hoy, %3.</translation>
    </message>
    <message>
        <source>--resend: %1 lies after --to %2.</source>
        <translation>--resend: %1 es posterior a --to %2.</translation>
    </message>
    <message>
        <source>--to goes with --resend.</source>
        <translation>--to va con --resend.</translation>
    </message>
    <message>
        <source>--%1 goes with --dry-run.</source>
        <translation>--%1 va con --dry-run.</translation>
    </message>
    <message>
        <source>--from goes with --once; --resend names its own first day.</source>
        <translation>--from va con --once; --resend indica su propio primer día.</translation>
    </message>
    <message>
        <source>--out: %1 is not a folder that can be written.</source>
        <translation>--out: %1 no es una carpeta en la que se pueda escribir.</translation>
    </message>
    <message>
        <source>Give only one of --service, --check, --once, --resend, --configure and --status.</source>
        <translation>Indique solo una de --service, --check, --once, --resend, --configure y --status.</translation>
    </message>
    <message>
        <source>--upload-now goes without another mode.</source>
        <translation>--upload-now va sin otro modo.</translation>
    </message>
    <message>
        <source>--json goes with --status.</source>
        <translation>--json va con --status.</translation>
    </message>
    <message>
        <source>--%1 goes with --once or --resend.</source>
        <translation>--%1 va con --once o --resend.</translation>
    </message>
    <message>
        <source>Run the upload service without a window, as a service manager starts it: every log line goes to standard error; SIGTERM or SIGINT stop it within two seconds, SIGHUP has it read its settings again.</source>
        <translation>Ejecutar el servicio de carga sin ventana, como lo inicia un gestor de servicios: cada línea del registro va a la salida de error estándar; SIGTERM o SIGINT lo detienen en dos segundos y SIGHUP hace que vuelva a leer su configuración.</translation>
    </message>
    <message>
        <source>Read the settings, reach the point-of-sale server and ask the dashboard service for the store&apos;s names; print each step with OK or the reason. Exit status 0 only when every step passes.</source>
        <translation>Leer la configuración, llegar al servidor del punto de venta y preguntar al servicio del panel por los nombres de la tienda; mostrar cada paso con OK o el motivo. Estado de salida 0 solo cuando todos los pasos se superan.</translation>
    </message>
    <message>
        <source>Run one upload cycle without a window and print a summary of the days uploaded. Exit status 0 when the cycle succeeded (also with nothing to upload), 1 for any failure, a refusal or an unreadable answer included; 2 for a wrong command line.</source>
        <translation>Ejecutar un ciclo de carga sin ventana y mostrar un resumen de los días cargados. Estado de salida 0 si el ciclo tuvo éxito (también sin nada que cargar), 1 ante cualquier fallo, incluidos un rechazo o una respuesta ilegible; 2 si la línea de órdenes es incorrecta.</translation>
    </message>
    <message>
        <source>Set the uploader up without a window: asks on the terminal for the store&apos;s codes and upload password, verifies them with the dashboard service, chooses the point-of-sale server and saves. With any of the options below (except --url, --ca-file and --no-verify) it asks nothing and keeps what is not given. Exit status 0 saved, 1 refused or failed.</source>
        <translation>Configurar el cargador sin ventana: pide en el terminal los códigos de la tienda y la contraseña de carga, los verifica con el servicio del panel, elige el servidor del punto de venta y guarda. Con cualquiera de las opciones siguientes (salvo --url, --ca-file y --no-verify) no pregunta nada y conserva lo que no se indique. Estado de salida 0 guardado, 1 rechazado o fallido.</translation>
    </message>
    <message>
        <source>--configure: the company code.</source>
        <translation>--configure: el código de empresa.</translation>
    </message>
    <message>
        <source>code</source>
        <translation>código</translation>
    </message>
    <message>
        <source>--configure: the store code.</source>
        <translation>--configure: el código de tienda.</translation>
    </message>
    <message>
        <source>--configure: read the upload password as one line from standard input.</source>
        <translation>--configure: leer la contraseña de carga como una línea de la entrada estándar.</translation>
    </message>
    <message>
        <source>--configure: the point-of-sale server at this address (main port 22007), remembered once a connection to it opened.</source>
        <translation>--configure: el servidor del punto de venta en esta dirección (puerto principal 22007), recordado una vez abierta una conexión con él.</translation>
    </message>
    <message>
        <source>address</source>
        <translation>dirección</translation>
    </message>
    <message>
        <source>--configure: the point-of-sale server of this name among those that answer the search.</source>
        <translation>--configure: el servidor del punto de venta con este nombre entre los que responden a la búsqueda.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nombre</translation>
    </message>
    <message>
        <source>--configure: the point-of-sale server on this computer.</source>
        <translation>--configure: el servidor del punto de venta de este equipo.</translation>
    </message>
    <message>
        <source>--configure: the dashboard service&apos;s address (https://...).</source>
        <translation>--configure: la dirección del servicio del panel (https://...).</translation>
    </message>
    <message>
        <source>url</source>
        <translation>url</translation>
    </message>
    <message>
        <source>--configure: a PEM file of certificate authorities trusted for the dashboard service beside the system&apos;s.</source>
        <translation>--configure: un archivo PEM de autoridades de certificación de confianza para el servicio del panel, además de las del sistema.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>--configure: the hour at which a business day starts (0 to 24, 0 = midnight).</source>
        <translation>--configure: la hora a la que empieza un día hábil (de 0 a 24, 0 = medianoche).</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>hora</translation>
    </message>
    <message>
        <source>--configure: save without asking the dashboard service.</source>
        <translation>--configure: guardar sin preguntar al servicio del panel.</translation>
    </message>
    <message>
        <source>days</source>
        <translation>días</translation>
    </message>
    <message>
        <source>date</source>
        <translation>fecha</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>carpeta</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <source>Say whether the uploads run and where (window or service, process id), the status line, the last upload, the next cycle and the last problem. Exit status 0 running, 1 running with a problem, 3 not running, 4 one runs but does not answer.</source>
        <translation>Indicar si las cargas están en marcha y dónde (ventana o servicio, identificador de proceso), la línea de estado, la última carga, el próximo ciclo y el último problema. Estado de salida 0 en marcha, 1 en marcha con un problema, 3 no en marcha, 4 hay uno en marcha pero no responde.</translation>
    </message>
    <message>
        <source>Open the window as the desktop session&apos;s start does (the entry of &quot;Start upload server when the desktop session starts&quot;): the upload service starts by itself after the countdown of &quot;Delay Seconds&quot;.</source>
        <translation>Abrir la ventana como lo hace el inicio de la sesión de escritorio (la entrada de «Start upload server when the desktop session starts»): el servicio de carga se inicia solo tras la cuenta atrás de «Delay Seconds».</translation>
    </message>
    <message>
        <source>Uploads the shop&apos;s figures from the point-of-sale database server to the Halvane dashboard service. Without options it opens its window.</source>
        <translation>Carga las cifras de la tienda desde el servidor de base de datos del punto de venta al servicio del panel de Halvane. Sin opciones abre su ventana.</translation>
    </message>
    <message>
        <source>--%1 takes 1 to %2 letters and digits.</source>
        <translation>--%1 admite de 1 a %2 letras y dígitos.</translation>
    </message>
    <message>
        <source>Give only one of --server, --server-name and --local-server.</source>
        <translation>Indique solo una de --server, --server-name y --local-server.</translation>
    </message>
    <message>
        <source>--server takes the server&apos;s address.</source>
        <translation>--server admite la dirección del servidor.</translation>
    </message>
    <message>
        <source>%1 is this computer: give --local-server for the server on this computer.</source>
        <translation>%1 es este equipo: indique --local-server para el servidor de este equipo.</translation>
    </message>
    <message>
        <source>--server-name takes the server&apos;s name.</source>
        <translation>--server-name admite el nombre del servidor.</translation>
    </message>
    <message>
        <source>--url: %1.</source>
        <translation>--url: %1.</translation>
    </message>
    <message>
        <source>--ca-file: %1 is not a file that can be read.</source>
        <translation>--ca-file: %1 no es un archivo que se pueda leer.</translation>
    </message>
    <message>
        <source>--start-hour takes an hour from 0 to 24.</source>
        <translation>--start-hour admite una hora de 0 a 24.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Give only one of --service, --check, --once, --configure and --status.</source>
        <translation>Indique solo una de --service, --check, --once, --configure y --status.</translation>
    </message>
    <message>
        <source>--session-start goes with the window alone.</source>
        <translation>--session-start va solo con la ventana.</translation>
    </message>
    <message>
        <source>--%1 goes with --configure.</source>
        <translation>--%1 va con --configure.</translation>
    </message>
    <message>
        <source>Usage: %1 [--service | --check | --once [--dry-run] | --resend FROM [--to TO] [--dry-run] | --status [--json] | --upload-now | --configure [options]]</source>
        <translation>Uso: %1 [--service | --check | --once [--dry-run] | --resend DESDE [--to HASTA] [--dry-run] | --status [--json] | --upload-now | --configure [opciones]]</translation>
    </message>
</context>
<context>
    <name>ConfigureCommand</name>
    <message>
        <source>The dashboard service had a problem of its own (HTTP status %1); it did not check the codes and password.</source>
        <translation>El servicio del panel tuvo un problema propio (estado HTTP %1); no comprobó los códigos ni la contraseña.</translation>
    </message>
    <message>
        <source>The settings file %1 is read-only; nothing was saved. Make it writable (chmod u+w) to change the settings.</source>
        <translation>El archivo de configuración %1 es de solo lectura; no se guardó nada. Hágalo modificable (chmod u+w) para cambiar la configuración.</translation>
    </message>
    <message>
        <source>There was a problem getting the company informatoin from the server.
(%1)</source>
        <translation>Hubo un problema al obtener la información de la empresa del servidor.
(%1)</translation>
    </message>
    <message>
        <source>%1 at %2:%3</source>
        <translation>%1 en %2:%3</translation>
    </message>
    <message>
        <source>the address %1 (port %2)</source>
        <translation>la dirección %1 (puerto %2)</translation>
    </message>
    <message>
        <source>the server on this computer (%1:%2)</source>
        <translation>el servidor de este equipo (%1:%2)</translation>
    </message>
    <message>
        <source>the server on this computer</source>
        <translation>el servidor de este equipo</translation>
    </message>
    <message>
        <source>the address %1</source>
        <translation>la dirección %1</translation>
    </message>
    <message>
        <source>%1, found by a search</source>
        <translation>%1, encontrado mediante una búsqueda</translation>
    </message>
    <message>
        <source>the one server that answers a search</source>
        <translation>el único servidor que responde a una búsqueda</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>No upload password on standard input. Nothing was saved.</source>
        <translation>No hay contraseña de carga en la entrada estándar. No se guardó nada.</translation>
    </message>
    <message>
        <source>company code</source>
        <translation>código de empresa</translation>
    </message>
    <message>
        <source>store code</source>
        <translation>código de tienda</translation>
    </message>
    <message>
        <source>upload password</source>
        <translation>contraseña de carga</translation>
    </message>
    <message>
        <source>The settings hold no %1: give %2.</source>
        <translation>La configuración no tiene %1: indique %2.</translation>
    </message>
    <message>
        <source>The dashboard service could not be asked; --no-verify saves without asking.</source>
        <translation>No se pudo consultar al servicio del panel; --no-verify guarda sin preguntar.</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>No se guardó nada.</translation>
    </message>
    <message>
        <source>Dashboard service: %1, %2</source>
        <translation>Servicio del panel: %1, %2</translation>
    </message>
    <message>
        <source>No database server named %1 answered the search.</source>
        <translation>Ningún servidor de base de datos llamado %1 respondió a la búsqueda.</translation>
    </message>
    <message>
        <source>No database server named %1 answered the search (these did: %2).</source>
        <translation>Ningún servidor de base de datos llamado %1 respondió a la búsqueda (estos sí: %2).</translation>
    </message>
    <message>
        <source>The point-of-sale database server %1 cannot be reached: %2</source>
        <translation>No se puede llegar al servidor de base de datos del punto de venta %1: %2</translation>
    </message>
    <message>
        <source>Point-of-sale database server: %1</source>
        <translation>Servidor de base de datos del punto de venta: %1</translation>
    </message>
    <message>
        <source>Nothing more was saved.</source>
        <translation>No se guardó nada más.</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Guardado: %1</translation>
    </message>
    <message>
        <source> [Y/n] </source>
        <translation> [S/n] </translation>
    </message>
    <message>
        <source> [y/N] </source>
        <translation> [s/N] </translation>
    </message>
    <message>
        <source>y</source>
        <comment>the short answer yes</comment>
        <translation>s</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>n</source>
        <comment>the short answer no</comment>
        <translation>n</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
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
        <translation>  Un código tiene de 1 a %1 letras y dígitos.</translation>
    </message>
    <message>
        <source>Company code</source>
        <translation>Código de empresa</translation>
    </message>
    <message>
        <source>Store code</source>
        <translation>Código de tienda</translation>
    </message>
    <message>
        <source>Upload password (not shown; Enter keeps the saved one): </source>
        <translation>Contraseña de carga (no se muestra; Intro conserva la guardada): </translation>
    </message>
    <message>
        <source>Upload password (not shown): </source>
        <translation>Contraseña de carga (no se muestra): </translation>
    </message>
    <message>
        <source>Hour at which a business day starts, 0 to 24 (0 = midnight) [%1]: </source>
        <translation>Hora a la que empieza un día hábil, de 0 a 24 (0 = medianoche) [%1]: </translation>
    </message>
    <message>
        <source>  An hour from 0 to 24.</source>
        <translation>  Una hora de 0 a 24.</translation>
    </message>
    <message>
        <source>Searching for point-of-sale database servers...</source>
        <translation>Buscando servidores de base de datos del punto de venta...</translation>
    </message>
    <message>
        <source>  No database server answered.</source>
        <translation>  Ningún servidor de base de datos respondió.</translation>
    </message>
    <message>
        <source>  a  type an address</source>
        <translation>  a  escribir una dirección</translation>
    </message>
    <message>
        <source>  l  the server on this computer</source>
        <translation>  l  el servidor de este equipo</translation>
    </message>
    <message>
        <source>  s  search again</source>
        <translation>  s  buscar de nuevo</translation>
    </message>
    <message>
        <source>  Enter  keep %1</source>
        <translation>  Intro  conservar %1</translation>
    </message>
    <message>
        <source>Point-of-sale database server: </source>
        <translation>Servidor de base de datos del punto de venta: </translation>
    </message>
    <message>
        <source>Address of the server: </source>
        <translation>Dirección del servidor: </translation>
    </message>
    <message>
        <source>  That is this computer: choose l.</source>
        <translation>  Ese es este equipo: elija l.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Conectando con %1...</translation>
    </message>
    <message>
        <source>  Connected.</source>
        <translation>  Conectado.</translation>
    </message>
    <message>
        <source>  It cannot be reached: %1</source>
        <translation>  No se puede llegar a él: %1</translation>
    </message>
    <message>
        <source>Setting up the Halvane Dashboard Uploader (settings file %1).</source>
        <translation>Configuración de Halvane Dashboard Uploader (archivo de configuración %1).</translation>
    </message>
    <message>
        <source>Enter keeps the value in brackets; Ctrl+D ends without saving.</source>
        <translation>Intro conserva el valor entre corchetes; Ctrl+D termina sin guardar.</translation>
    </message>
    <message>
        <source>Asking the dashboard service at %1...</source>
        <translation>Consultando al servicio del panel en %1...</translation>
    </message>
    <message>
        <source>Enter the codes and password again?</source>
        <translation>¿Introducir de nuevo los códigos y la contraseña?</translation>
    </message>
    <message>
        <source>  The dashboard service could not be asked: %1</source>
        <translation>  No se pudo consultar al servicio del panel: %1</translation>
    </message>
    <message>
        <source>Save without asking it?</source>
        <translation>¿Guardar sin consultarlo?</translation>
    </message>
    <message>
        <source>--configure asks its questions on a terminal. Without one, give --company-code, --store-code and --password-stdin (and the other settings as options).</source>
        <translation>--configure hace sus preguntas en un terminal. Sin uno, indique --company-code, --store-code y --password-stdin (y el resto de la configuración como opciones).</translation>
    </message>
</context>
<context>
    <name>ConfigureNextSteps</name>
    <message>
        <source>Check the settings with: halvane-dashboard-uploader --check</source>
        <translation>Compruebe la configuración con: halvane-dashboard-uploader --check</translation>
    </message>
    <message>
        <source>Next steps:</source>
        <translation>Próximos pasos:</translation>
    </message>
    <message>
        <source>Start the uploads as a service with: systemctl --user enable --now halvane-dashboard-uploader.service</source>
        <translation>Inicie las cargas como servicio con: systemctl --user enable --now halvane-dashboard-uploader.service</translation>
    </message>
    <message>
        <source>(or open the window, Halvane Dashboard Uploader, and press Start)</source>
        <translation>(o abra la ventana, Halvane Dashboard Uploader, y pulse Iniciar)</translation>
    </message>
    <message>
        <source>A running uploader takes the new settings at the start of its next upload cycle.</source>
        <translation>Un cargador en marcha toma la nueva configuración al comienzo de su próximo ciclo de carga.</translation>
    </message>
    <message>
        <source>The service keeps its connection to the point-of-sale server: restart it to use the new one, with: systemctl --user restart halvane-dashboard-uploader.service</source>
        <translation>El servicio mantiene su conexión con el servidor del punto de venta: reinícielo para usar el nuevo, con: systemctl --user restart halvane-dashboard-uploader.service</translation>
    </message>
    <message>
        <source>The window keeps its connection to the point-of-sale server: press Stop, then Start, to use the new one.</source>
        <translation>La ventana mantiene su conexión con el servidor del punto de venta: pulse Detener y luego Iniciar para usar el nuevo.</translation>
    </message>
</context>
<context>
    <name>ConnectToDataServer</name>
    <message>
        <source>Connected to %1</source>
        <translation>Conectado a %1</translation>
    </message>
</context>
<context>
    <name>DashboardAnswers</name>
    <message>
        <source>The answer is not a JSON object.</source>
        <translation>La respuesta no es un objeto JSON.</translation>
    </message>
    <message>
        <source>The answer has no member &quot;%1&quot;.</source>
        <translation>La respuesta no tiene el miembro «%1».</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The remembered database server in %1 could not be taken over into %2 (%3).</source>
        <translation>El servidor de base de datos recordado en %1 no se pudo trasladar a %2 (%3).</translation>
    </message>
    <message>
        <source>The remembered database server was taken over from %1 into %2</source>
        <translation>El servidor de base de datos recordado se trasladó de %1 a %2</translation>
    </message>
    <message>
        <source>Unable to create folder %1</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
</context>
<context>
    <name>DataServiceMain</name>
    <message>
        <source>Unable to create directory %1</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
</context>
<context>
    <name>DiscoveryEndpoints</name>
    <message>
        <source>Invalid port &quot;%1&quot; in %2</source>
        <translation>Puerto no válido «%1» en %2</translation>
    </message>
    <message>
        <source>Invalid address &quot;%1&quot; in %2</source>
        <translation>Dirección no válida «%1» en %2</translation>
    </message>
</context>
<context>
    <name>EngineLink</name>
    <message>
        <source>an older version</source>
        <translation>una versión anterior</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>versión %1</translation>
    </message>
    <message>
        <source>The running Halvane Dashboard Uploader (%1) and this program (%2) do not speak the same version of their link (%3 and %4), so they cannot work together. End the running uploader, or use the program of its version.</source>
        <translation>El Halvane Dashboard Uploader en marcha (%1) y este programa (%2) no usan la misma versión de su enlace (%3 y %4), así que no pueden trabajar juntos. Cierre el cargador en marcha o use el programa de su versión.</translation>
    </message>
</context>
<context>
    <name>HttpsTransport</name>
    <message>
        <source>%1: the certificate of &quot;%2&quot; in its chain</source>
        <translation>%1: el certificado «%2» de su cadena</translation>
    </message>
    <message>
        <source>it names no host among its subject alternative names</source>
        <translation>no nombra ningún host entre sus nombres alternativos del sujeto</translation>
    </message>
    <message>
        <source>the server closed the connection before the answer was complete (without TLS&apos;s close)</source>
        <translation>el servidor cerró la conexión antes de que la respuesta estuviera completa (sin el cierre de TLS)</translation>
    </message>
    <message>
        <source>the proxy server failed (%1)</source>
        <translation>el servidor proxy falló (%1)</translation>
    </message>
    <message>
        <source>the host was not found</source>
        <translation>no se encontró el host</translation>
    </message>
    <message>
        <source>the network is not available</source>
        <translation>la red no está disponible</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>la conexión fue rechazada</translation>
    </message>
    <message>
        <source>the secure connection could not be established (%1)</source>
        <translation>no se pudo establecer la conexión segura (%1)</translation>
    </message>
    <message>
        <source>the server closed the connection before the answer was complete (%1)</source>
        <translation>el servidor cerró la conexión antes de que la respuesta estuviera completa (%1)</translation>
    </message>
    <message>
        <source>the server closed the connection (%1)</source>
        <translation>el servidor cerró la conexión (%1)</translation>
    </message>
    <message>
        <source>the answer is not valid HTTP (%1)</source>
        <translation>la respuesta no es HTTP válido (%1)</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>The file %1 is not a regular file; it was not read.</source>
        <translation>El archivo %1 no es un archivo normal; no se ha leído.</translation>
    </message>
    <message>
        <source>The file %1 could not be read (%2).</source>
        <translation>No se pudo leer el archivo %1 (%2).</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>JournalLog</name>
    <message>
        <source>Business day %1 uploaded</source>
        <translation>Día hábil %1 cargado</translation>
    </message>
    <message>
        <source>Upload cycle succeeded</source>
        <translation>Ciclo de carga completado</translation>
    </message>
    <message>
        <source>Upload cycle failed: %1</source>
        <translation>Falló el ciclo de carga: %1</translation>
    </message>
</context>
<context>
    <name>LinkCommands</name>
    <message>
        <source>An uploader runs for this user but does not answer; nothing was started.</source>
        <translation>Hay un cargador en marcha para este usuario pero no responde; no se inició nada.</translation>
    </message>
    <message>
        <source>No uploader runs for this user: nothing was started.</source>
        <translation>No hay ningún cargador en marcha para este usuario: no se inició nada.</translation>
    </message>
    <message>
        <source>An upload cycle has started.</source>
        <translation>Se ha iniciado un ciclo de carga.</translation>
    </message>
    <message>
        <source>An upload cycle runs already; none was started.</source>
        <translation>Ya hay un ciclo de carga en curso; no se inició ninguno.</translation>
    </message>
    <message>
        <source>The uploads are stopped; start them first.</source>
        <translation>Las cargas están detenidas; inícielas primero.</translation>
    </message>
    <message>
        <source>The uploader cannot start a cycle now (it is connecting to the database server); none was started.</source>
        <translation>El cargador no puede iniciar un ciclo ahora (se está conectando con el servidor de base de datos); no se inició ninguno.</translation>
    </message>
    <message>
        <source>An uploader runs for this user but does not answer; no day was sent again.</source>
        <translation>Hay un cargador en marcha para este usuario pero no responde; no se volvió a enviar ningún día.</translation>
    </message>
    <message>
        <source>The running uploader cannot send days again now (its uploads are stopped, it is connecting to the database server, or days wait to be sent again already); no day was sent again.</source>
        <translation>El cargador en marcha no puede volver a enviar días ahora (sus cargas están detenidas, se está conectando con el servidor de base de datos o ya hay días esperando a reenviarse); no se volvió a enviar ningún día.</translation>
    </message>
    <message>
        <source>The running uploader sends the days again; its log says how it goes.</source>
        <translation>El cargador en marcha vuelve a enviar los días; su registro indica cómo va.</translation>
    </message>
    <message>
        <source>The running uploader ended before the days were sent again.</source>
        <translation>El cargador en marcha terminó antes de volver a enviar los días.</translation>
    </message>
    <message>
        <source>Sending the days again failed; the uploader&apos;s log says why and at which day it stopped.</source>
        <translation>Falló el reenvío de los días; el registro del cargador indica por qué y en qué día se detuvo.</translation>
    </message>
    <message>
        <source>The days were sent again.</source>
        <translation>Los días se volvieron a enviar.</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>MetricsFile</name>
    <message>
        <source>The metrics file %1 cannot be written (%2); the uploads go on.</source>
        <translation>No se puede escribir el archivo de métricas %1 (%2); las cargas continúan.</translation>
    </message>
</context>
<context>
    <name>OnceCommand</name>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>no day</source>
        <translation>ningún día</translation>
    </message>
    <message>
        <source>Dry run: 1 request written for %1, nothing sent.</source>
        <translation>Simulación: 1 solicitud escrita para %1, no se envió nada.</translation>
    </message>
    <message>
        <source>Dry run: %1 requests written for %2, nothing sent.</source>
        <translation>Simulación: %1 solicitudes escritas para %2, no se envió nada.</translation>
    </message>
    <message>
        <source>Sending the days again stopped at %1; the days after it were not sent.</source>
        <translation>El reenvío de los días se detuvo en %1; los días posteriores no se enviaron.</translation>
    </message>
    <message>
        <source>Ending on %1 (signal %2)</source>
        <translation>Terminando por %1 (señal %2)</translation>
    </message>
    <message>
        <source>Stopped by a signal before the upload cycle began.</source>
        <translation>Detenido por una señal antes de que empezara el ciclo de carga.</translation>
    </message>
    <message>
        <source>The point-of-sale database server cannot be reached.</source>
        <translation>No se puede llegar al servidor de base de datos del punto de venta.</translation>
    </message>
    <message>
        <source>The point-of-sale database server cannot be reached: %1</source>
        <translation>No se puede llegar al servidor de base de datos del punto de venta: %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>No days uploaded.</source>
        <translation>No se cargó ningún día.</translation>
    </message>
    <message>
        <source>Uploaded 1 day: %1.</source>
        <translation>Cargado 1 día: %1.</translation>
    </message>
    <message>
        <source>Uploaded %1 days: %2 to %3.</source>
        <translation>Cargados %1 días: del %2 al %3.</translation>
    </message>
    <message>
        <source>The upload cycle failed: %1</source>
        <translation>Falló el ciclo de carga: %1</translation>
    </message>
    <message>
        <source>The dashboard service refused the request for its last business day (HTTP status %1); the log above says why.</source>
        <translation>El servicio del panel rechazó la solicitud de su último día hábil (estado HTTP %1); el registro de arriba indica por qué.</translation>
    </message>
    <message>
        <source>The upload cycle was stopped by a signal.</source>
        <translation>El ciclo de carga se detuvo por una señal.</translation>
    </message>
    <message>
        <source>The upload cycle failed; the log above says why.</source>
        <translation>Falló el ciclo de carga; el registro de arriba indica por qué.</translation>
    </message>
</context>
<context>
    <name>PasswordProtector</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised.</source>
        <translation>No se pudo inicializar la biblioteca de criptografía.</translation>
    </message>
    <message>
        <source>The key folder %1 could be read by other users; it was made private again (%2).</source>
        <translation>La carpeta de la clave %1 podía ser leída por otros usuarios; se ha vuelto a hacer privada (%2).</translation>
    </message>
    <message>
        <source>The key file %1 could be read by other users; it was made private again (%2).</source>
        <translation>El archivo de la clave %1 podía ser leído por otros usuarios; se ha vuelto a hacer privado (%2).</translation>
    </message>
    <message>
        <source>The key folder %1 can be read by other users and could not be made private (%2).</source>
        <translation>La carpeta de la clave %1 puede ser leída por otros usuarios y no se pudo hacer privada (%2).</translation>
    </message>
    <message>
        <source>The key file %1 can be read by other users and could not be made private (%2).</source>
        <translation>El archivo de la clave %1 puede ser leído por otros usuarios y no se pudo hacer privado (%2).</translation>
    </message>
</context>
<context>
    <name>ProgramStart</name>
    <message>
        <source>The upload service has ended.</source>
        <translation>El servicio de carga ha terminado.</translation>
    </message>
    <message>
        <source>The upload service has ended; uploads run in this window once it is started.</source>
        <translation>El servicio de carga ha terminado; las cargas se ejecutan en esta ventana en cuanto se inicien.</translation>
    </message>
    <message>
        <source>The upload service ended unexpectedly; this window goes on with the uploads.</source>
        <translation>El servicio de carga terminó de forma inesperada; esta ventana continúa con las cargas.</translation>
    </message>
</context>
<context>
    <name>ProgramWithoutWindow</name>
    <message>
        <source>Another uploader of this user (process %1) runs but does not answer; this service waits and takes the uploads over when it ends.</source>
        <translation>Otro cargador de este usuario (proceso %1) está en marcha pero no responde; este servicio espera y se hace cargo de las cargas cuando termine.</translation>
    </message>
    <message>
        <source>Uploads run in the %1 (process %2); this service waits and takes them over when it ends.</source>
        <translation>Las cargas se ejecutan en el %1 (proceso %2); este servicio espera y se hace cargo de ellas cuando termine.</translation>
    </message>
    <message>
        <source>Another uploader of this user runs; this service waits and takes the uploads over when it ends.</source>
        <translation>Otro cargador de este usuario está en marcha; este servicio espera y se hace cargo de las cargas cuando termine.</translation>
    </message>
    <message>
        <source>The other uploader has ended; this service takes the uploads over.</source>
        <translation>El otro cargador ha terminado; este servicio se hace cargo de las cargas.</translation>
    </message>
    <message>
        <source>Halvane Dashboard Uploader is already running for this user.</source>
        <translation>Halvane Dashboard Uploader ya está en marcha para este usuario.</translation>
    </message>
</context>
<context>
    <name>ResendDaysDialog</name>
    <message>
        <source>Upload days again</source>
        <translation>Reenviar días</translation>
    </message>
    <message>
        <source>The figures of these days are sent to the dashboard again, as their first upload sent them. The activity log tells how it goes.</source>
        <translation>Las cifras de estos días se vuelven a enviar al panel, tal como las envió su primera carga. El registro de actividad indica cómo va.</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Desde:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Hasta:</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Primer día</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Último día</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Enviar</translation>
    </message>
</context>
<context>
    <name>ResendRange</name>
    <message>
        <source>Choose the first and the last day.</source>
        <translation>Elija el primer y el último día.</translation>
    </message>
    <message>
        <source>%1 lies before %2, the oldest day that can be sent again (%3 days back).</source>
        <translation>%1 es anterior al %2, el día más antiguo que se puede volver a enviar (hace %3 días).</translation>
    </message>
    <message>
        <source>%1 lies after today, %2.</source>
        <translation>%1 es posterior a hoy, %2.</translation>
    </message>
    <message>
        <source>The first day, %1, lies after the last day, %2.</source>
        <translation>El primer día, %1, es posterior al último día, %2.</translation>
    </message>
</context>
<context>
    <name>RestClient</name>
    <message>
        <source>The headers of the dashboard service&apos;s answer to the request %1 are larger than %2.</source>
        <translation>Las cabeceras de la respuesta del servicio del panel a la solicitud %1 superan %2.</translation>
    </message>
    <message>
        <source>The answer of the dashboard service to the request %1 is larger than %2.</source>
        <translation>La respuesta del servicio del panel a la solicitud %1 supera %2.</translation>
    </message>
    <message>
        <source>The CA file &quot;%1&quot; holds no readable certificate.</source>
        <translation>El archivo de CA «%1» no contiene ningún certificado legible.</translation>
    </message>
    <message>
        <source>The dashboard service address &quot;%1&quot; is not a valid URL.</source>
        <translation>La dirección del servicio del panel «%1» no es una URL válida.</translation>
    </message>
    <message>
        <source>The request %1 was redirected to another server, %2; the redirect was refused.</source>
        <translation>La solicitud %1 se redirigió a otro servidor, %2; se rechazó la redirección.</translation>
    </message>
    <message>
        <source>The request %1 failed: too many redirects.</source>
        <translation>Falló la solicitud %1: demasiadas redirecciones.</translation>
    </message>
    <message>
        <source>The request %1 was not sent: the proxy setting cannot be used.</source>
        <translation>La solicitud %1 no se envió: no se puede usar la configuración de proxy.</translation>
    </message>
    <message>
        <source>The dashboard service did not answer the request %1 within %2 s.</source>
        <translation>El servicio del panel no respondió a la solicitud %1 en %2 s.</translation>
    </message>
    <message>
        <source>The request %1 was abandoned: the upload was stopped.</source>
        <translation>Se abandonó la solicitud %1: la carga se detuvo.</translation>
    </message>
    <message>
        <source>The request %1 failed: %2.</source>
        <translation>Falló la solicitud %1: %2.</translation>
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
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 at %2:%3</source>
        <translation>%1 en %2:%3</translation>
    </message>
</context>
<context>
    <name>ServerEntryList</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un número entero válido</translation>
    </message>
    <message>
        <source>%1  port %2/%3 %4</source>
        <translation>%1  puerto %2/%3 %4</translation>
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
        <translation>Normalmente esta aplicación se conecta al servidor «%1», que no se ha encontrado
(o no se ha seleccionado). Se ha encontrado (o seleccionado) un servidor nuevo llamado «%2».

SI ha cambiado el servidor de datos y esto es lo esperado, seleccione «Sí». Si no es lo esperado, responda «No».<byte value="xd"/>
<byte value="xd"/>
¿Desea conectarse al servidor nuevo?</translation>
    </message>
    <message>
        <source>A Database Server cannot be found on this network.</source>
        <translation>No se encuentra ningún servidor de base de datos en esta red.</translation>
    </message>
    <message>
        <source>Database server found: %1</source>
        <translation>Servidor de base de datos encontrado: %1</translation>
    </message>
    <message>
        <source>The database server &quot;%1&quot; was not found; connecting to the new server &quot;%2&quot;.</source>
        <translation>No se encontró el servidor de base de datos «%1»; se conecta al servidor nuevo «%2».</translation>
    </message>
</context>
<context>
    <name>ServiceMode</name>
    <message>
        <source>The settings could not be read again (%1): %2. Nothing is uploaded until they can be read.</source>
        <translation>No se pudo volver a leer la configuración (%1): %2. No se carga nada hasta que se pueda leer.</translation>
    </message>
    <message>
        <source>Stop requested (signal %1)</source>
        <translation>Detención solicitada (señal %1)</translation>
    </message>
    <message>
        <source>Settings read again (%1); the next cycle uses them</source>
        <translation>Configuración leída de nuevo (%1); el próximo ciclo la usa</translation>
    </message>
    <message>
        <source>Ending on %1 (signal %2)</source>
        <translation>Terminando por %1 (señal %2)</translation>
    </message>
    <message>
        <source>Service mode started</source>
        <translation>Modo de servicio iniciado</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>it does not exist</source>
        <translation>no existe</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>The runtime folder %1 cannot hold the uploader&apos;s lock and link (%2); they are kept in %3 instead.</source>
        <translation>La carpeta de ejecución %1 no puede alojar el bloqueo y el enlace del cargador (%2); se guardan en %3 en su lugar.</translation>
    </message>
    <message>
        <source>The runtime folder %1 (XDG_RUNTIME_DIR) is not used, as it is not the user&apos;s alone (mode 0700); the uploader&apos;s lock and link are in %2.</source>
        <translation>No se usa la carpeta de ejecución %1 (XDG_RUNTIME_DIR), porque no es solo del usuario (modo 0700); el bloqueo y el enlace del cargador están en %2.</translation>
    </message>
    <message>
        <source>The link for windows and --status at %1 stopped listening (%2).</source>
        <translation>El enlace para ventanas y --status en %1 dejó de escuchar (%2).</translation>
    </message>
    <message>
        <source>The lock %1 cannot be made; another uploader of this user would not be noticed.</source>
        <translation>No se puede crear el bloqueo %1; no se notaría otro cargador de este usuario.</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>hay una carpeta en su lugar</translation>
    </message>
    <message>
        <source>The link for windows and --status cannot be made at %1 (%2); uploads go on, but no window or --status reaches this uploader until it can.</source>
        <translation>No se puede crear el enlace para ventanas y --status en %1 (%2); las cargas continúan, pero ninguna ventana ni --status llega a este cargador hasta que se pueda.</translation>
    </message>
    <message>
        <source>a folder is in the place of its link %1</source>
        <translation>hay una carpeta en el lugar de su enlace %1</translation>
    </message>
    <message>
        <source>its link %1 is missing</source>
        <translation>falta su enlace %1</translation>
    </message>
    <message>
        <source>it does not answer at its link %1 (it may be stopped or hung)</source>
        <translation>no responde en su enlace %1 (puede que esté detenido o bloqueado)</translation>
    </message>
    <message>
        <source>The link for windows and --status works again.</source>
        <translation>El enlace para ventanas y --status vuelve a funcionar.</translation>
    </message>
</context>
<context>
    <name>StandardErrorLog</name>
    <message>
        <source>Standard error cannot be written any more (%1); the log lines are kept in %2 only.</source>
        <translation>Ya no se puede escribir en la salida de error estándar (%1); las líneas del registro se guardan solo en %2.</translation>
    </message>
    <message>
        <source>%1 log lines could not be kept in this file (%2).</source>
        <translation>No se pudieron guardar %1 líneas del registro en este archivo (%2).</translation>
    </message>
    <message>
        <source>The log file %1 cannot be kept (%2); log lines are lost until it can.</source>
        <translation>No se puede mantener el archivo de registro %1 (%2); las líneas del registro se pierden hasta que se pueda.</translation>
    </message>
</context>
<context>
    <name>StartChoice</name>
    <message>
        <source>The uploads run only while this window is open: they stop when it is closed, and they do not start again after the next login.</source>
        <translation>Las cargas solo se ejecutan mientras esta ventana está abierta: se detienen al cerrarla y no vuelven a empezar tras el próximo inicio de sesión.</translation>
    </message>
    <message>
        <source>Turn on both: start the uploads when the desktop session starts, and start them by themselves whenever this window opens?</source>
        <translation>¿Activar ambas cosas: iniciar las cargas al iniciarse la sesión de escritorio e iniciarlas solas cada vez que se abra esta ventana?</translation>
    </message>
    <message>
        <source>Closing the window then leaves the uploads running in the tray.</source>
        <translation>Al cerrar la ventana, las cargas seguirán ejecutándose en la bandeja del sistema.</translation>
    </message>
</context>
<context>
    <name>StatusCommand</name>
    <message>
        <source>Uploads are in an unknown state: an uploader runs for this user (process %1), but %2.</source>
        <translation>Las cargas están en un estado desconocido: hay un cargador en marcha para este usuario (proceso %1), pero %2.</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Nota: %1</translation>
    </message>
    <message>
        <source>Countdown: the uploads start by themselves at %1 (in %2 s).</source>
        <translation>Cuenta atrás: las cargas se inician solas a las %1 (en %2 s).</translation>
    </message>
    <message>
        <source>Link: %1</source>
        <translation>Enlace: %1</translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation>Archivo de registro: %1</translation>
    </message>
    <message>
        <source>window</source>
        <translation>ventana</translation>
    </message>
    <message>
        <source>service</source>
        <translation>servicio</translation>
    </message>
    <message>
        <source>Uploads are not running: no uploader runs for this user.</source>
        <translation>Las cargas no están en marcha: no hay ningún cargador en marcha para este usuario.</translation>
    </message>
    <message>
        <source>Uploader: running in the %1 (process %2)</source>
        <translation>Cargador: en marcha en el %1 (proceso %2)</translation>
    </message>
    <message>
        <source>Uploader: stopped in the %1 (process %2)</source>
        <translation>Cargador: detenido en el %1 (proceso %2)</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Estado: %1</translation>
    </message>
    <message>
        <source>Last upload: none since it started</source>
        <translation>Última carga: ninguna desde que se inició</translation>
    </message>
    <message>
        <source>Last upload: %1, business days up to %2</source>
        <translation>Última carga: %1, días hábiles hasta el %2</translation>
    </message>
    <message>
        <source>Next cycle: none armed</source>
        <translation>Próximo ciclo: ninguno programado</translation>
    </message>
    <message>
        <source>Next cycle: %1</source>
        <translation>Próximo ciclo: %1</translation>
    </message>
    <message>
        <source>Last problem: none</source>
        <translation>Último problema: ninguno</translation>
    </message>
    <message>
        <source>Last problem: %1</source>
        <translation>Último problema: %1</translation>
    </message>
</context>
<context>
    <name>StopSignals</name>
    <message>
        <source>Unable to watch for stop signals.</source>
        <translation>No se pueden vigilar las señales de detención.</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>señal %1</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Get Company and Store Names</source>
        <translation>Obtener los nombres de la empresa y la tienda</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Obligatorio</translation>
    </message>
    <message>
        <source>&amp;Company Code:</source>
        <translation>Código de &amp;empresa:</translation>
    </message>
    <message>
        <source>S&amp;tore Code:</source>
        <translation>Código de &amp;tienda:</translation>
    </message>
    <message>
        <source>Upload &amp;Password:</source>
        <translation>&amp;Contraseña de carga:</translation>
    </message>
    <message>
        <source>&amp;Verify Company Information</source>
        <translation>&amp;Verificar los datos de la empresa</translation>
    </message>
    <message>
        <source>Note: 0 = midnight</source>
        <translation>Nota: 0 = medianoche</translation>
    </message>
    <message>
        <source>Start &amp;Hour for Day:</source>
        <translation>&amp;Hora de inicio del día:</translation>
    </message>
    <message>
        <source>Start upload server when the desktop session starts</source>
        <translation>Iniciar el servidor de carga al iniciarse la sesión de escritorio</translation>
    </message>
    <message>
        <source>&amp;Automatically start server after</source>
        <translation>Iniciar el servidor &amp;automáticamente tras</translation>
    </message>
    <message>
        <source>Seconds before the server starts</source>
        <translation>Segundos antes de que se inicie el servidor</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>There was a problem getting the company informatoin from the server.<byte value="xd"/>(%1)</source>
        <translation>Hubo un problema al obtener los datos de la empresa del servidor.<byte value="xd"/>(%1)</translation>
    </message>
    <message>
        <source>Each upload cycle first sends these business days before the dashboard&apos;s last one again, so that late changes at the point of sale reach the dashboard (0 to %1).</source>
        <translation>Cada ciclo de carga vuelve a enviar primero estos días hábiles anteriores al último del panel, para que los cambios tardíos en el punto de venta lleguen al panel (de 0 a %1).</translation>
    </message>
    <message>
        <source>Note: 0 = none</source>
        <translation>Nota: 0 = ninguno</translation>
    </message>
    <message>
        <source>&amp;Resend Days:</source>
        <translation>Días a &amp;reenviar:</translation>
    </message>
    <message>
        <source>Resend Days takes a number of days from 0 to %1.</source>
        <translation>«Días a reenviar» admite un número de días de 0 a %1.</translation>
    </message>
</context>
<context>
    <name>TextForPerson</name>
    <message>
        <source>… (%1 more characters)</source>
        <translation>… (%1 caracteres más)</translation>
    </message>
</context>
<context>
    <name>TformAbout</name>
    <message>
        <source>Log file: %1</source>
        <translation>Archivo de registro: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Nombre del producto</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation>Nombre del servidor</translation>
    </message>
    <message>
        <source>No connection to server</source>
        <translation>Sin conexión con el servidor</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Trademarks</source>
        <translation>Marcas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Dashboard Uploader</source>
        <translation>Dashboard Uploader</translation>
    </message>
    <message>
        <source>Copyright © 2026 Halvane Systems. All rights reserved.</source>
        <translation>Copyright © 2026 Halvane Systems. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Trademarks: Halvane is a trademark of Halvane Systems.</source>
        <translation>Marcas: Halvane es una marca comercial de Halvane Systems.</translation>
    </message>
</context>
<context>
    <name>TformFindDatabaseServer</name>
    <message>
        <source>Each try waits %1 seconds for an answer; after %2 tries (about %3 minutes) the search ends. Stop Searching ends it at once.</source>
        <translation>Cada intento espera %1 segundos una respuesta; tras %2 intentos (unos %3 minutos) la búsqueda termina. «Detener búsqueda» la termina en el acto.</translation>
    </message>
    <message>
        <source>&amp;Type the Address...</source>
        <translation>&amp;Escribir la dirección...</translation>
    </message>
    <message>
        <source>Data Server Discovery</source>
        <translation>Búsqueda del servidor de datos</translation>
    </message>
    <message>
        <source>Searching for server...</source>
        <translation>Buscando el servidor...</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Espere, por favor.</translation>
    </message>
    <message>
        <source>Note: If this computer has a firewall, allow the servers&apos; answers in on UDP port %1 (for example: sudo ufw allow %1/udp).</source>
        <translation>Nota: Si este equipo tiene un cortafuegos, deje entrar las respuestas de los servidores en el puerto UDP %1 (por ejemplo: sudo ufw allow %1/udp).</translation>
    </message>
    <message>
        <source>Stop Searching</source>
        <translation>Detener búsqueda</translation>
    </message>
    <message>
        <source>Server IP:</source>
        <translation>IP del servidor:</translation>
    </message>
    <message>
        <source>Do not clear other servers</source>
        <translation>No quitar los demás servidores</translation>
    </message>
    <message>
        <source>Save selected as the default</source>
        <translation>Guardar la selección como predeterminada</translation>
    </message>
    <message>
        <source>Connect to Server</source>
        <translation>Conectar al servidor</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Buscar de nuevo</translation>
    </message>
    <message>
        <source>Abort Connection</source>
        <translation>Cancelar la conexión</translation>
    </message>
    <message>
        <source>The server discovery message could not be sent. This computer must be connected to a network to run it in network mode.<byte value="xd"/>(%1:%2)</source>
        <translation>No se pudo enviar el mensaje de búsqueda de servidores. Este equipo debe estar conectado a una red para funcionar en modo de red.<byte value="xd"/>(%1:%2)</translation>
    </message>
    <message>
        <source>Select Data Server</source>
        <translation>Seleccionar el servidor de datos</translation>
    </message>
    <message>
        <source>A Database Server cannot be found on this network.</source>
        <translation>No se encuentra ningún servidor de base de datos en esta red.</translation>
    </message>
    <message>
        <source>Double-click here to type the database server&apos;s address.</source>
        <translation>Haga doble clic aquí para escribir la dirección del servidor de base de datos.</translation>
    </message>
    <message>
        <source>To correct this problem:<byte value="xd"/>
1. Make sure this computer is connected to a network with a database server<byte value="xd"/>
2. Make sure the database server computer is running<byte value="xd"/>
3. Make sure this computer&apos;s firewall is not blocking communication with the database server computer (port 22009, UDP) and lets the answers in on UDP port %1 (for example: sudo ufw allow %1/udp)</source>
        <translation>Para corregir este problema:<byte value="xd"/>
1. Compruebe que este equipo está conectado a una red con un servidor de base de datos<byte value="xd"/>
2. Compruebe que el equipo del servidor de base de datos está en marcha<byte value="xd"/>
3. Compruebe que el cortafuegos de este equipo no bloquea la comunicación con el equipo del servidor de base de datos (puerto 22009, UDP) y deja entrar las respuestas en el puerto UDP %1 (por ejemplo: sudo ufw allow %1/udp)</translation>
    </message>
    <message>
        <source>Multiple Database Servers Found.</source>
        <translation>Se encontraron varios servidores de base de datos.</translation>
    </message>
    <message>
        <source>There is more than one computer running the Database Server. Only one computer can be used as the Database Server for this program. Select the correct computer below that should be used as your database server.</source>
        <translation>Hay más de un equipo que ejecuta el servidor de base de datos. Solo un equipo puede usarse como servidor de base de datos de este programa. Seleccione abajo el equipo correcto que debe usarse como su servidor de base de datos.</translation>
    </message>
    <message>
        <source>Multiple databases for this program found.</source>
        <translation>Se encontraron varias bases de datos para este programa.</translation>
    </message>
    <message>
        <source>There is more than one computer with data for this program. Select the correct computer below that is your database server. The servers not selected will have their data connection removed. (The data will not be deleted.)</source>
        <translation>Hay más de un equipo con datos para este programa. Seleccione abajo el equipo correcto que es su servidor de base de datos. A los servidores no seleccionados se les quitará la conexión de datos. (Los datos no se borrarán.)</translation>
    </message>
    <message>
        <source>A computer (database server) must be selected to continue.</source>
        <translation>Para continuar debe seleccionarse un equipo (servidor de base de datos).</translation>
    </message>
</context>
<context>
    <name>TformMain</name>
    <message>
        <source>First steps</source>
        <translation>Primeros pasos</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Cargas</translation>
    </message>
    <message>
        <source>The start-up choices could not be saved; they can be set in Settings.</source>
        <translation>No se pudieron guardar las opciones de inicio; puede establecerlas en Configuración.</translation>
    </message>
    <message>
        <source>Uploads run as a service; this window only shows them</source>
        <translation>Las cargas se ejecutan como servicio; esta ventana solo las muestra</translation>
    </message>
    <message>
        <source>Halvane Dashboard Uploader</source>
        <translation>Halvane Dashboard Uploader</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Activity Log</source>
        <translation>Registro de actividad</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Server will start in %1 seconds</source>
        <translation>El servidor se iniciará en %1 segundos</translation>
    </message>
    <message>
        <source>Processing %1 (%2 of %3 days)</source>
        <translation>Procesando %1 (día %2 de %3)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Server is stopped</source>
        <translation>El servidor está detenido</translation>
    </message>
    <message>
        <source>Processing messages... The server cannot close right now</source>
        <translation>Procesando mensajes... El servidor no puede cerrarse ahora</translation>
    </message>
    <message>
        <source>The window is closed; the uploads go on as a service. The tray icon opens the window again.</source>
        <translation>La ventana está cerrada; las cargas continúan como servicio. El icono de la bandeja vuelve a abrir la ventana.</translation>
    </message>
    <message>
        <source>The uploader goes on in the tray. Its menu opens the window again; Exit ends the uploads.</source>
        <translation>El cargador continúa en la bandeja del sistema. Su menú vuelve a abrir la ventana; «Salir» termina las cargas.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Upload now</source>
        <translation>Subir ahora</translation>
    </message>
    <message>
        <source>&amp;Upload now</source>
        <translation>S&amp;ubir ahora</translation>
    </message>
    <message>
        <source>The uploader cannot send days again now: its uploads are stopped, it is connecting to the database server, or days wait to be sent again already.</source>
        <translation>El cargador no puede volver a enviar días ahora: sus cargas están detenidas, se está conectando al servidor de base de datos o ya hay días esperando a reenviarse.</translation>
    </message>
</context>
<context>
    <name>TformUploadData</name>
    <message>
        <source>Sending the days from %1 to %2 again, as asked</source>
        <translation>Volviendo a enviar los días del %1 al %2, según lo pedido</translation>
    </message>
    <message>
        <source>Sending the days from %1 to %2 again, before the dashboard&apos;s last business day (Resend Days)</source>
        <translation>Volviendo a enviar los días del %1 al %2, anteriores al último día hábil del panel (Resend Days)</translation>
    </message>
    <message>
        <source>Address: %1
HTTP status: %2</source>
        <translation>Dirección: %1
Estado HTTP: %2</translation>
    </message>
    <message>
        <source>
Answer: %1</source>
        <translation>
Respuesta: %1</translation>
    </message>
    <message>
        <source>There was an error connecting to the server.</source>
        <translation>Hubo un error al conectar con el servidor.</translation>
    </message>
    <message>
        <source>An unknown error.</source>
        <translation>Un error desconocido.</translation>
    </message>
    <message>
        <source>No new data to upload</source>
        <translation>No hay datos nuevos para cargar</translation>
    </message>
    <message>
        <source>No data to upload</source>
        <translation>No hay datos para cargar</translation>
    </message>
    <message>
        <source>No new hourly sales data to upload for %1</source>
        <translation>No hay datos nuevos de ventas por hora para cargar del %1</translation>
    </message>
    <message>
        <source>hourly sales</source>
        <translation>ventas por hora</translation>
    </message>
    <message>
        <source>Uploaded hourly sales data (%1) for %2</source>
        <translation>Cargados los datos de ventas por hora (%1) del %2</translation>
    </message>
    <message>
        <source>No new category sales to upload for %1</source>
        <translation>No hay ventas nuevas por categoría para cargar del %1</translation>
    </message>
    <message>
        <source>category sales</source>
        <translation>ventas por categoría</translation>
    </message>
    <message>
        <source>Uploaded category sales data (%1) for %2</source>
        <translation>Cargados los datos de ventas por categoría (%1) del %2</translation>
    </message>
    <message>
        <source>No new labor cost data to upload for %1</source>
        <translation>No hay datos nuevos de costes de personal para cargar del %1</translation>
    </message>
    <message>
        <source>labor costs</source>
        <translation>costes de personal</translation>
    </message>
    <message>
        <source>Uploaded labor costs data (%1) for %2</source>
        <translation>Cargados los datos de costes de personal (%1) del %2</translation>
    </message>
</context>
<context>
    <name>TraceLog</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>UploadData</name>
    <message>
        <source>The dashboard service gave an unexpected answer to the %1 upload for %2 (HTTP status %3).</source>
        <translation>El servicio del panel dio una respuesta inesperada a la carga de %1 del %2 (estado HTTP %3).</translation>
    </message>
    <message>
        <source>The dashboard service gave an unexpected answer to the %1 upload for %2.

%3</source>
        <translation>El servicio del panel dio una respuesta inesperada a la carga de %1 del %2.

%3</translation>
    </message>
    <message>
        <source>The dashboard service refused the %1 upload for %2 (HTTP status %3).</source>
        <translation>El servicio del panel rechazó la carga de %1 del %2 (estado HTTP %3).</translation>
    </message>
    <message>
        <source>The dashboard service refused the %1 upload for %2.

%3</source>
        <translation>El servicio del panel rechazó la carga de %1 del %2.

%3</translation>
    </message>
</context>
<context>
    <name>UploadEngine</name>
    <message>
        <source>No connection to the point-of-sale database, will try again in %1: %2</source>
        <translation>Sin conexión con la base de datos del punto de venta, se reintentará en %1: %2</translation>
    </message>
    <message>
        <source>Point-of-sale database problem, will try again in 30 minutes.</source>
        <translation>Problema con la base de datos del punto de venta, se reintentará en 30 minutos.</translation>
    </message>
    <message>
        <source>Server is stopped</source>
        <translation>El servidor está detenido</translation>
    </message>
    <message>
        <source>Server is running</source>
        <translation>El servidor está en marcha</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Data upload problem, will try again in 30 minutes.</source>
        <translation>Problema al cargar los datos, se reintentará en 30 minutos.</translation>
    </message>
    <message>
        <source>Enter the company code, store code and upload password in Settings, then press Start.</source>
        <translation>Introduzca el código de empresa, el código de tienda y la contraseña de carga en Configuración y pulse Iniciar.</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>unknown reason</source>
        <translation>motivo desconocido</translation>
    </message>
    <message>
        <source>Server started</source>
        <translation>Servidor iniciado</translation>
    </message>
    <message>
        <source>Cannot connect to the database server: %1</source>
        <translation>No se puede conectar con el servidor de base de datos: %1</translation>
    </message>
    <message>
        <source>Server stopped</source>
        <translation>Servidor detenido</translation>
    </message>
    <message>
        <source>The upload cycle ended with an error: %1</source>
        <translation>El ciclo de carga terminó con un error: %1</translation>
    </message>
    <message>
        <source>The last upload cycle failed; the log says why.</source>
        <translation>Falló el último ciclo de carga; el registro indica por qué.</translation>
    </message>
    <message>
        <source>%1 Will try again in 30 minutes.</source>
        <translation>%1 Se reintentará en 30 minutos.</translation>
    </message>
</context>
<context>
    <name>UploaderTray</name>
    <message>
        <source>No file manager opened the log folder.

The log file is %1

Copy its path?</source>
        <translation>Ningún gestor de archivos abrió la carpeta de registro.

El archivo de registro es %1

¿Copiar su ruta?</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Upload now</source>
        <translation>Subir ahora</translation>
    </message>
    <message>
        <source>Open log folder</source>
        <translation>Abrir carpeta de registro</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en marcha</translation>
    </message>
    <message>
        <source>uploading</source>
        <translation>subiendo</translation>
    </message>
    <message>
        <source>problem</source>
        <translation>problema</translation>
    </message>
    <message>
        <source>Last upload %1</source>
        <translation>Última carga %1</translation>
    </message>
    <message>
        <source>Last upload %1, next %2</source>
        <translation>Última carga %1, siguiente %2</translation>
    </message>
    <message>
        <source>Next upload %1</source>
        <translation>Próxima carga %1</translation>
    </message>
    <message>
        <source>Upload &amp;days again…</source>
        <translation>&amp;Reenviar días…</translation>
    </message>
</context>
<context>
    <name>WindowGuide</name>
    <message>
        <source>To begin, open Settings and enter the company code, store code and upload password that the Halvane dashboard gave this store; then press Start.</source>
        <translation>Para empezar, abra Configuración e introduzca el código de empresa, el código de tienda y la contraseña de carga que el panel de Halvane dio a esta tienda; después pulse Iniciar.</translation>
    </message>
    <message>
        <source>Last upload %1, up to business day %2.</source>
        <translation>Última carga %1, hasta el día hábil %2.</translation>
    </message>
    <message>
        <source>Last upload %1.</source>
        <translation>Última carga %1.</translation>
    </message>
    <message>
        <source>Next try %1.</source>
        <translation>Próximo intento %1.</translation>
    </message>
    <message>
        <source>Next upload %1.</source>
        <translation>Próxima carga %1.</translation>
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
