<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FileFault</name>
    <message>
        <source>no fault</source>
        <translation>kein Fehler</translation>
    </message>
    <message>
        <source>it or its folder does not exist</source>
        <translation>sie oder ihr Ordner existiert nicht</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>sie ist zu groß</translation>
    </message>
    <message>
        <source>the system refused to read it</source>
        <translation>das System hat das Lesen verweigert</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>sie ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the write failed</source>
        <translation>das Schreiben ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>MessageService</name>
    <message>
        <source>ERROR - </source>
        <translation>FEHLER - </translation>
    </message>
    <message>
        <source>WARNING - </source>
        <translation>WARNUNG - </translation>
    </message>
</context>
<context>
    <name>ProfileFiles</name>
    <message>
        <source>WARNING - The password stored in the file &apos;%1&apos; could not be opened: it was saved by another user or on another computer.</source>
        <translation>WARNUNG - Das in der Datei &apos;%1&apos; gespeicherte Passwort konnte nicht entschlüsselt werden: Es wurde von einem anderen Benutzer oder auf einem anderen Computer gespeichert.</translation>
    </message>
    <message>
        <source>Please enter the password again.</source>
        <translation>Bitte geben Sie das Passwort erneut ein.</translation>
    </message>
    <message>
        <source>WARNING - The password could not be stored protected in the file &apos;%1&apos;, so it was not saved.</source>
        <translation>WARNUNG - Das Passwort konnte in der Datei &apos;%1&apos; nicht geschützt abgelegt werden und wurde daher nicht gespeichert.</translation>
    </message>
    <message>
        <source>ERROR - Could not find profile named &apos;%1&apos;</source>
        <translation>FEHLER - Das Profil &apos;%1&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>ERROR - The file &apos;%1&apos; could not be read: %2.</source>
        <translation>FEHLER - Die Datei &apos;%1&apos; konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>ERROR - The file &apos;%1&apos; is not a valid VPF file.</source>
        <translation>FEHLER - Die Datei &apos;%1&apos; ist keine gültige VPF-Datei.</translation>
    </message>
    <message>
        <source>WARNING - The file &apos;%1&apos; was created with an earlier version.</source>
        <translation>WARNUNG - Die Datei &apos;%1&apos; wurde mit einer früheren Version erstellt.</translation>
    </message>
    <message>
        <source>It is recommended that you review the settings and re-save the file.</source>
        <translation>Es wird empfohlen, die Einstellungen zu überprüfen und die Datei erneut zu speichern.</translation>
    </message>
    <message>
        <source>ERROR - The profile file &apos;%1&apos; could not be written. The file was left as it was.</source>
        <translation>FEHLER - Die Profildatei &apos;%1&apos; konnte nicht geschrieben werden. Die Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>WARNING - The macro file &apos;%1&apos; could not be written.</source>
        <translation>WARNUNG - Die Makrodatei &apos;%1&apos; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>%1 is already running.</source>
        <translation>%1 läuft bereits.</translation>
    </message>
</context>
</TS>
