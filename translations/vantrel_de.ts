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
    <name>GameLaunch</name>
    <message>
        <source>SubSpace is still starting: wait for its window, then try again.</source>
        <translation>SubSpace startet noch: Warten Sie, bis sein Fenster erscheint, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>ERROR - SubSpace ended before its window appeared.</source>
        <translation>FEHLER - SubSpace wurde beendet, bevor sein Fenster erschien.</translation>
    </message>
    <message>
        <source>You must set the location of the SUBSPACE.EXE file in the Options.</source>
        <translation>Sie müssen den Speicherort der Datei SUBSPACE.EXE in den Optionen festlegen.</translation>
    </message>
    <message>
        <source>ERROR - Could not start Subspace, but Macros were transfered.</source>
        <translation>FEHLER - Subspace konnte nicht gestartet werden, die Makros wurden aber übertragen.</translation>
    </message>
</context>
<context>
    <name>GameSettings</name>
    <message>
        <source>WARNING - Could not write the file %1.</source>
        <translation>WARNUNG - Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>it is larger than 16 MiB</source>
        <translation>sie ist größer als 16 MiB</translation>
    </message>
    <message>
        <source>it is not a RIFF/WAVE sound file</source>
        <translation>sie ist keine RIFF/WAVE-Audiodatei</translation>
    </message>
    <message>
        <source>WARNING - The wave file %1 no longer exists, so it was not copied to %2.</source>
        <translation>WARNUNG - Die Wave-Datei %1 existiert nicht mehr und wurde daher nicht nach %2 kopiert.</translation>
    </message>
    <message>
        <source>WARNING - The wave file %1 was not copied to %2: %3.</source>
        <translation>WARNUNG - Die Wave-Datei %1 wurde nicht nach %2 kopiert: %3.</translation>
    </message>
    <message>
        <source>WARNING - Could not read the game&apos;s settings from %1.</source>
        <translation>WARNUNG - Die Einstellungen des Spiels konnten nicht aus %1 gelesen werden.</translation>
    </message>
    <message>
        <source>WARNING - The game has not stored its settings in this Wine prefix yet. Start SubSpace once, then transfer again.</source>
        <translation>WARNUNG - Das Spiel hat in diesem Wine-Präfix noch keine Einstellungen gespeichert. Starten Sie SubSpace einmal und übertragen Sie dann erneut.</translation>
    </message>
    <message>
        <source>WARNING - Could not write the game&apos;s settings into %1.</source>
        <translation>WARNUNG - Die Einstellungen des Spiels konnten nicht in %1 geschrieben werden.</translation>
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
<context>
    <name>vantrel::frmRunBox</name>
    <message>
        <source>Settings Manager</source>
        <translation>Einstellungsmanager</translation>
    </message>
    <message>
        <source>Thanks for using...</source>
        <translation>Vielen Dank für die Nutzung von...</translation>
    </message>
    <message>
        <source>SubSpace is a trademark of Virgin Interactive Entertainment, Inc. All rights reserved.</source>
        <translation>SubSpace ist eine Marke von Virgin Interactive Entertainment, Inc. Alle Rechte vorbehalten.</translation>
    </message>
</context>
</TS>
