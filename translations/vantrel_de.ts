<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDiversion</name>
    <message>
        <source>You found the secret cookie jar! Fortunes follow, whether you like them or not.</source>
        <translation>Sie haben die geheime Keksdose gefunden! Es folgen Glückssprüche, ob Sie wollen oder nicht.</translation>
    </message>
    <message>
        <source>Pilot who camps in the safe zone never collects a bounty.</source>
        <translation>Wer in der Sicherheitszone campt, kassiert nie ein Kopfgeld.</translation>
    </message>
    <message>
        <source>Warbirds are cheap. Pride is not.</source>
        <translation>Warbirds sind billig. Stolz nicht.</translation>
    </message>
    <message>
        <source>Your lucky numbers today: 4000-000G-0ZW0.</source>
        <translation>Ihre Glückszahlen heute: 4000-000G-0ZW0.</translation>
    </message>
    <message>
        <source>Your energy bar is a suggestion, not a promise.</source>
        <translation>Ihr Energiebalken ist ein Vorschlag, kein Versprechen.</translation>
    </message>
    <message>
        <source>A Leviathan never hurries. Everything else just explodes sooner.</source>
        <translation>Ein Leviathan hat es nie eilig. Alles andere explodiert nur früher.</translation>
    </message>
    <message>
        <source>Lag is the mother of all excuses.</source>
        <translation>Lag ist die Mutter aller Ausreden.</translation>
    </message>
    <message>
        <source>He who fires without aiming pays the other team&apos;s bounty.</source>
        <translation>Wer ohne zu zielen feuert, zahlt das Kopfgeld des anderen Teams.</translation>
    </message>
    <message>
        <source>Never turn your back on a Shark that still has mines.</source>
        <translation>Kehren Sie nie einem Shark den Rücken, der noch Minen hat.</translation>
    </message>
    <message>
        <source>The flag is always greener in the other team&apos;s base.</source>
        <translation>Die Flagge ist in der Basis des anderen Teams immer grüner.</translation>
    </message>
    <message>
        <source>Ping 999: you are not a pilot, you are a slide show.</source>
        <translation>Ping 999: Sie sind kein Pilot, Sie sind eine Diashow.</translation>
    </message>
    <message>
        <source>Repel first, ask questions later.</source>
        <translation>Erst Repel, dann Fragen.</translation>
    </message>
    <message>
        <source>A wise pilot reads the radar. A legend also reads the chat.</source>
        <translation>Ein weiser Pilot liest das Radar. Eine Legende liest auch den Chat.</translation>
    </message>
    <message>
        <source>Spectator Mode: the safest ship ever built.</source>
        <translation>Zuschauermodus: das sicherste Schiff, das je gebaut wurde.</translation>
    </message>
    <message>
        <source>You will soon meet a tall, dark stranger. He flies a Javelin.</source>
        <translation>Sie werden bald einen großen, dunklen Fremden treffen. Er fliegt eine Javelin.</translation>
    </message>
    <message>
        <source>Bombs bounce. So do tempers.</source>
        <translation>Bomben prallen ab. Die Stimmung auch.</translation>
    </message>
    <message>
        <source>A Terrier at your side is worth two in the warp.</source>
        <translation>Ein Terrier an Ihrer Seite ist besser als zwei im Warp.</translation>
    </message>
    <message>
        <source>The walls do not move. You do.</source>
        <translation>Die Wände bewegen sich nicht. Sie schon.</translation>
    </message>
    <message>
        <source>Great fortune awaits in the next zone.</source>
        <translation>In der nächsten Zone wartet großes Glück.</translation>
    </message>
    <message>
        <source>Your thrusters are on. So is everybody&apos;s radar.</source>
        <translation>Ihre Triebwerke laufen. Das Radar aller anderen auch.</translation>
    </message>
    <message>
        <source>Do not feed the Weasels after midnight.</source>
        <translation>Füttern Sie die Weasels nicht nach Mitternacht.</translation>
    </message>
    <message>
        <source>A Lancaster gunner who naps is recycled as shrapnel.</source>
        <translation>Ein Lancaster-Schütze, der ein Nickerchen macht, wird zu Splittern verarbeitet.</translation>
    </message>
    <message>
        <source>Every ship explodes. Detailed explosions just make it prettier.</source>
        <translation>Jedes Schiff explodiert. Detaillierte Explosionen machen es nur hübscher.</translation>
    </message>
    <message>
        <source>Help! I am trapped in an about box!</source>
        <translation>Hilfe! Ich bin in einer Infobox gefangen!</translation>
    </message>
    <message>
        <source>Team chat is no place for poetry.</source>
        <translation>Der Team-Chat ist kein Ort für Gedichte.</translation>
    </message>
    <message>
        <source>Spider: eight legs, no mercy.</source>
        <translation>Spider: acht Beine, keine Gnade.</translation>
    </message>
    <message>
        <source>Double the bounty, double the trouble, double the bombs.</source>
        <translation>Doppeltes Kopfgeld, doppelter Ärger, doppelte Bomben.</translation>
    </message>
    <message>
        <source>If at first you do not succeed, respawn.</source>
        <translation>Wenn es beim ersten Mal nicht klappt: Respawn.</translation>
    </message>
    <message>
        <source>A portal is a shortcut to where you never meant to go.</source>
        <translation>Ein Portal ist eine Abkürzung dorthin, wo Sie nie hinwollten.</translation>
    </message>
    <message>
        <source>A turret is just a ship that stopped caring where it goes.</source>
        <translation>Ein Geschützturm ist nur ein Schiff, dem egal ist, wohin es fliegt.</translation>
    </message>
    <message>
        <source>The safe zone: where brave pilots go to type.</source>
        <translation>Die Sicherheitszone: Hier tippen mutige Piloten.</translation>
    </message>
    <message>
        <source>Multi-fire: for when one miss is not enough.</source>
        <translation>Mehrfachfeuer: wenn ein Fehlschuss nicht genügt.</translation>
    </message>
    <message>
        <source>Thwfih! Hear that? That was a bomb, missing you.</source>
        <translation>Thwfih! Gehört? Das war eine Bombe, die Sie verfehlt hat.</translation>
    </message>
    <message>
        <source>Too slow? Click the cookie and the fortunes come faster.</source>
        <translation>Zu langsam? Klicken Sie auf den Keks, dann kommen die Sprüche schneller.</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>&lt;not set&gt;</source>
        <translation>&lt;nicht festgelegt&gt;</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>ERROR - Invalid command line option &apos;%1&apos;</source>
        <translation>FEHLER - Ungültige Befehlszeilenoption &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>EditorTables</name>
    <message>
        <source>Show Clock</source>
        <translation>Uhr anzeigen</translation>
    </message>
    <message>
        <source>Show Backgrounds</source>
        <translation>Hintergründe anzeigen</translation>
    </message>
    <message>
        <source>Show Stars</source>
        <translation>Sterne anzeigen</translation>
    </message>
    <message>
        <source>Gamma Correction</source>
        <translation>Gammakorrektur</translation>
    </message>
    <message>
        <source>Shaded Boxes</source>
        <translation>Schattierte Kästen</translation>
    </message>
    <message>
        <source>Opaque Messages</source>
        <translation>Deckende Nachrichten</translation>
    </message>
    <message>
        <source>Wave Messages</source>
        <translation>Wave-Nachrichten</translation>
    </message>
    <message>
        <source>Block Obscenity</source>
        <translation>Schimpfwörter filtern</translation>
    </message>
    <message>
        <source>Message Ticker Help</source>
        <translation>Nachrichtenticker-Hilfe</translation>
    </message>
    <message>
        <source>Message Alarm</source>
        <translation>Nachrichtenalarm</translation>
    </message>
    <message>
        <source>De-dupe Messages</source>
        <translation>Doppelte Nachrichten weglassen</translation>
    </message>
    <message>
        <source>Ignore Public Macros</source>
        <translation>Öffentliche Makros ignorieren</translation>
    </message>
    <message>
        <source>3d Sound Effects</source>
        <translation>3D-Soundeffekte</translation>
    </message>
    <message>
        <source>Message Entry Box</source>
        <translation>Nachrichten-Eingabefeld</translation>
    </message>
    <message>
        <source>Detailed Explosions</source>
        <translation>Detaillierte Explosionen</translation>
    </message>
    <message>
        <source>Rolling Ship</source>
        <translation>Rollendes Schiff</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>Software Emulation</source>
        <translation>Software-Emulation</translation>
    </message>
    <message>
        <source>Translucent Effects</source>
        <translation>Durchscheinende Effekte</translation>
    </message>
    <message>
        <source>Show Ping Times</source>
        <translation>Ping-Zeiten anzeigen</translation>
    </message>
    <message>
        <source>Skip Main Menu</source>
        <translation>Hauptmenü überspringen</translation>
    </message>
    <message>
        <source>Visible Thrust</source>
        <translation>Sichtbarer Schub</translation>
    </message>
    <message>
        <source>Multi-fire Start On</source>
        <translation>Mehrfachfeuer beim Start an</translation>
    </message>
    <message>
        <source>Bomb Trails</source>
        <translation>Bombenspuren</translation>
    </message>
    <message>
        <source>Bullet Trails</source>
        <translation>Geschossspuren</translation>
    </message>
    <message>
        <source>Shrapnel Trails</source>
        <translation>Splitterspuren</translation>
    </message>
    <message>
        <source>Distinguish L/RSHIFT</source>
        <translation>L/R-SHIFT unterscheiden</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Geschosse</translation>
    </message>
    <message>
        <source>Bombs</source>
        <translation>Bomben</translation>
    </message>
    <message>
        <source>Trails</source>
        <translation>Spuren</translation>
    </message>
    <message>
        <source>Shrapnel</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>Weapon Icons</source>
        <translation>Waffensymbole</translation>
    </message>
    <message>
        <source>Ship Exhaust</source>
        <translation>Schiffsabgas</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Schiffe</translation>
    </message>
    <message>
        <source>Bullet Explosions</source>
        <translation>Geschossexplosionen</translation>
    </message>
    <message>
        <source>Ship Explosions</source>
        <translation>Schiffsexplosionen</translation>
    </message>
    <message>
        <source>Bomb Explosions</source>
        <translation>Bombenexplosionen</translation>
    </message>
    <message>
        <source>EMP Explosion</source>
        <translation>EMP-Explosion</translation>
    </message>
    <message>
        <source>Radar Trimming</source>
        <translation>Radarrand</translation>
    </message>
    <message>
        <source>Mines</source>
        <translation>Minen</translation>
    </message>
    <message>
        <source>PowerBall Goals</source>
        <translation>PowerBall-Tore</translation>
    </message>
    <message>
        <source>Rocket Exhaust</source>
        <translation>Raketenabgas</translation>
    </message>
    <message>
        <source>EMP Sparks</source>
        <translation>EMP-Funken</translation>
    </message>
    <message>
        <source>Turrets</source>
        <translation>Geschütztürme</translation>
    </message>
    <message>
        <source>Repel</source>
        <translation>Repel</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>Bomb Flash</source>
        <translation>Bombenblitz</translation>
    </message>
    <message>
        <source>Energy Bar</source>
        <translation>Energiebalken</translation>
    </message>
    <message>
        <source>Prizes</source>
        <translation>Prämien</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flaggen</translation>
    </message>
    <message>
        <source>PowerBall</source>
        <translation>PowerBall</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Wände</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <source>Shield Expire</source>
        <translation>Schild läuft ab</translation>
    </message>
    <message>
        <source>Super Expire</source>
        <translation>Super läuft ab</translation>
    </message>
    <message>
        <source>Drop Flag Expire</source>
        <translation>Flaggenabwurf läuft ab</translation>
    </message>
    <message>
        <source>Crown Expire</source>
        <translation>Krone läuft ab</translation>
    </message>
    <message>
        <source>Crown</source>
        <translation>Krone</translation>
    </message>
    <message>
        <source>#1 Insignia</source>
        <translation>Nr.-1-Abzeichen</translation>
    </message>
    <message>
        <source>Portal</source>
        <translation>Portal</translation>
    </message>
    <message>
        <source>Level Objects</source>
        <translation>Levelobjekte</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Hintergründe</translation>
    </message>
    <message>
        <source>Ship Junk</source>
        <translation>Schiffstrümmer</translation>
    </message>
    <message>
        <source>Ship Rolls</source>
        <translation>Schiffsrollen</translation>
    </message>
    <message>
        <source>Advertisements</source>
        <translation>Werbung</translation>
    </message>
    <message>
        <source>Popup Messages</source>
        <translation>Popup-Nachrichten</translation>
    </message>
    <message>
        <source>Status Guage</source>
        <translation>Statusanzeige</translation>
    </message>
    <message>
        <source>Weapons (text)</source>
        <translation>Waffen (Text)</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Full Map</source>
        <translation>Ganze Karte</translation>
    </message>
    <message>
        <source>Banners</source>
        <translation>Banner</translation>
    </message>
    <message>
        <source>Stat Box</source>
        <translation>Statistikbox</translation>
    </message>
    <message>
        <source>Energy Font</source>
        <translation>Energieschrift</translation>
    </message>
    <message>
        <source>LED Font</source>
        <translation>LED-Schrift</translation>
    </message>
    <message>
        <source>Status Backdrop</source>
        <translation>Statushintergrund</translation>
    </message>
    <message>
        <source>Ticked Name</source>
        <translation>Markierter Name</translation>
    </message>
    <message>
        <source>Skip Splash Screen</source>
        <translation>Startbild überspringen</translation>
    </message>
    <message>
        <source>Avoid Page Flipping</source>
        <translation>Page-Flipping vermeiden</translation>
    </message>
    <message>
        <source>Triple/System Buffer</source>
        <translation>Dreifach-/Systempuffer</translation>
    </message>
    <message>
        <source>Warbird</source>
        <translation>Warbird</translation>
    </message>
    <message>
        <source>Javelin</source>
        <translation>Javelin</translation>
    </message>
    <message>
        <source>Spider</source>
        <translation>Spider</translation>
    </message>
    <message>
        <source>Leviathan</source>
        <translation>Leviathan</translation>
    </message>
    <message>
        <source>Terrier</source>
        <translation>Terrier</translation>
    </message>
    <message>
        <source>Weasel</source>
        <translation>Weasel</translation>
    </message>
    <message>
        <source>Lancaster</source>
        <translation>Lancaster</translation>
    </message>
    <message>
        <source>Shark</source>
        <translation>Shark</translation>
    </message>
    <message>
        <source>Spectator Mode</source>
        <translation>Zuschauermodus</translation>
    </message>
</context>
<context>
    <name>Favourites</name>
    <message>
        <source>&lt;click to add Favourite %1&gt;</source>
        <translation>&lt;Klicken, um Favorit %1 hinzuzufügen&gt;</translation>
    </message>
</context>
<context>
    <name>FileCommandRules</name>
    <message>
        <source>&lt;current SS settings&gt;</source>
        <translation>&lt;aktuelle SS-Einstellungen&gt;</translation>
    </message>
    <message>
        <source>&lt;untitled.vpf&gt;</source>
        <translation>&lt;unbenannt.vpf&gt;</translation>
    </message>
    <message>
        <source>untitled.vpf</source>
        <translation>unbenannt.vpf</translation>
    </message>
</context>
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
    <name>GameBackups</name>
    <message>
        <source>ERROR - The game&apos;s settings could not be backed up to &apos;%1&apos;: %2. Nothing was transferred.</source>
        <translation>FEHLER - Die Einstellungen des Spiels konnten nicht nach &apos;%1&apos; gesichert werden: %2. Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>ERROR - The game&apos;s settings could not be backed up: the folder &apos;%1&apos; could not be made. Nothing was transferred.</source>
        <translation>FEHLER - Die Einstellungen des Spiels konnten nicht gesichert werden: Der Ordner &apos;%1&apos; konnte nicht angelegt werden. Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>ERROR - The game&apos;s settings could not be backed up: the file &apos;%1&apos; could not be read: %2. Nothing was transferred.</source>
        <translation>FEHLER - Die Einstellungen des Spiels konnten nicht gesichert werden: Die Datei &apos;%1&apos; konnte nicht gelesen werden: %2. Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>ERROR - The game&apos;s settings could not be backed up: there is no folder for the user&apos;s data. Nothing was transferred.</source>
        <translation>FEHLER - Die Einstellungen des Spiels konnten nicht gesichert werden: Es gibt keinen Ordner für die Daten des Benutzers. Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>ERROR - The game&apos;s settings could not be backed up: Wine did not answer while they were read from %1. Nothing was transferred.</source>
        <translation>FEHLER - Die Einstellungen des Spiels konnten nicht gesichert werden: Wine hat nicht geantwortet, während sie aus %1 gelesen wurden. Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>ERROR - The game&apos;s settings could not be backed up: they could not be read from %1. Nothing was transferred.</source>
        <translation>FEHLER - Die Einstellungen des Spiels konnten nicht gesichert werden: Sie konnten nicht aus %1 gelesen werden. Es wurde nichts übertragen.</translation>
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
    <message>
        <source>A window of Vantrel waits for an answer: close it, then try again.</source>
        <translation>Ein Fenster von Vantrel wartet auf eine Antwort: Schließen Sie es und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>This Wine cannot run 32-bit Windows programs such as SubSpace: install the 32-bit Wine (Debian&apos;s wine32 package).</source>
        <translation>Dieses Wine kann keine 32-Bit-Windows-Programme wie SubSpace ausführen: Installieren Sie das 32-Bit-Wine (Debians Paket wine32).</translation>
    </message>
    <message>
        <source>A profile is still being transferred: wait for it, then try again.</source>
        <translation>Ein Profil wird noch übertragen: Warten Sie darauf und versuchen Sie es dann erneut.</translation>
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
    <message>
        <source>WARNING - Wine did not answer within %1 seconds, so the game&apos;s settings were not written into %2.</source>
        <translation>WARNUNG - Wine hat nicht innerhalb von %1 Sekunden geantwortet, daher wurden die Einstellungen des Spiels nicht in %2 geschrieben.</translation>
    </message>
    <message>
        <source>WARNING - Wine did not answer within %1 seconds, so the game&apos;s settings could not be read from %2.</source>
        <translation>WARNUNG - Wine hat nicht innerhalb von %1 Sekunden geantwortet, daher konnten die Einstellungen des Spiels nicht aus %2 gelesen werden.</translation>
    </message>
    <message>
        <source>A Wine program may be hanging: end it (&quot;wineserver -k&quot; ends every Wine program of the prefix) and try again.</source>
        <translation>Vielleicht hängt ein Wine-Programm: Beenden Sie es („wineserver -k“ beendet jedes Wine-Programm des Präfixes) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>WARNING - The game has not stored its settings for this Windows user yet. Start SubSpace once, then transfer again.</source>
        <translation>WARNUNG - Das Spiel hat für diesen Windows-Benutzer noch keine Einstellungen gespeichert. Starten Sie SubSpace einmal und übertragen Sie dann erneut.</translation>
    </message>
</context>
<context>
    <name>HelpLinks</name>
    <message>
        <source>The address is not a web address</source>
        <translation>Die Adresse ist keine Webadresse</translation>
    </message>
    <message>
        <source>No program of the desktop could open the address</source>
        <translation>Kein Programm des Desktops konnte die Adresse öffnen</translation>
    </message>
    <message>
        <source>Unable to load &apos;%1&apos; : %2 (Error %3)</source>
        <translation>&apos;%1&apos; konnte nicht geladen werden : %2 (Fehler %3)</translation>
    </message>
    <message>
        <source>ERROR - Could not find the help file &apos;%1&apos;</source>
        <translation>FEHLER - Die Hilfedatei &apos;%1&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>ERROR - The help file &apos;%1&apos; could not be opened: no program of the desktop shows HTML pages.</source>
        <translation>FEHLER - Die Hilfedatei &apos;%1&apos; konnte nicht geöffnet werden: Kein Programm des Desktops zeigt HTML-Seiten an.</translation>
    </message>
</context>
<context>
    <name>LaunchRequest</name>
    <message>
        <source>Transferring the profile to SubSpace...</source>
        <translation>Das Profil wird an SubSpace übertragen...</translation>
    </message>
    <message>
        <source>ERROR - Another transfer into this game folder or Wine prefix is still running, so the profile was not transferred. Try again once it has ended.</source>
        <translation>FEHLER - Eine andere Übertragung in diesen Spielordner oder dieses Wine-Präfix läuft noch, daher wurde das Profil nicht übertragen. Versuchen Sie es erneut, wenn sie beendet ist.</translation>
    </message>
</context>
<context>
    <name>LogFilter</name>
    <message>
        <source>Log Lines =  %1</source>
        <translation>Logzeilen =  %1</translation>
    </message>
    <message>
        <source>Applying Filter...</source>
        <translation>Filter wird angewendet...</translation>
    </message>
</context>
<context>
    <name>LogMenuHelp</name>
    <message>
        <source>Opens an existing log file</source>
        <translation>Öffnet eine vorhandene Logdatei</translation>
    </message>
    <message>
        <source>Save the current log file with a new name</source>
        <translation>Die aktuelle Logdatei unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>Close the LogEdit window</source>
        <translation>Das Log-Fenster schließen</translation>
    </message>
    <message>
        <source>Change the font for the log edit window</source>
        <translation>Die Schrift des Log-Fensters ändern</translation>
    </message>
    <message>
        <source>Change the foreground color for the log edit window</source>
        <translation>Die Vordergrundfarbe des Log-Fensters ändern</translation>
    </message>
    <message>
        <source>Change the background color for the log edit window</source>
        <translation>Die Hintergrundfarbe des Log-Fensters ändern</translation>
    </message>
    <message>
        <source>Apply any filter changes immediately</source>
        <translation>Filteränderungen sofort anwenden</translation>
    </message>
    <message>
        <source>Display line numbers on log list</source>
        <translation>Zeilennummern in der Logliste anzeigen</translation>
    </message>
    <message>
        <source>Show the lines the game adds to the log as it writes them</source>
        <translation>Die Zeilen anzeigen, die das Spiel beim Schreiben an das Log anhängt</translation>
    </message>
    <message>
        <source>Find text within the log</source>
        <translation>Text im Log suchen</translation>
    </message>
    <message>
        <source>Delete the selected (highlighted) lines</source>
        <translation>Die ausgewählten (markierten) Zeilen löschen</translation>
    </message>
    <message>
        <source>Select (highlight) all items in this list</source>
        <translation>Alle Einträge dieser Liste auswählen (markieren)</translation>
    </message>
    <message>
        <source>Invert all selected (highlighted) items in this list</source>
        <translation>Die Auswahl (Markierung) in dieser Liste umkehren</translation>
    </message>
    <message>
        <source>Find the next line with the text last searched for</source>
        <translation>Die nächste Zeile mit dem zuletzt gesuchten Text finden</translation>
    </message>
</context>
<context>
    <name>LogReader</name>
    <message>
        <source>Error # %1 was generated by VANTREL</source>
        <translation>Fehler # %1 wurde von VANTREL ausgelöst</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>ERROR - Could not find log file named &apos;%1&apos;</source>
        <translation>FEHLER - Die Logdatei &apos;%1&apos; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read: %2.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Reading &amp;&amp; Parsing Log File...</source>
        <translation>Logdatei wird gelesen &amp;&amp; ausgewertet...</translation>
    </message>
    <message>
        <source>Populating Player List...</source>
        <translation>Spielerliste wird gefüllt...</translation>
    </message>
</context>
<context>
    <name>LogTypes</name>
    <message>
        <source>Public Messages</source>
        <translation>Öffentliche Nachrichten</translation>
    </message>
    <message>
        <source>Private Messages</source>
        <translation>Private Nachrichten</translation>
    </message>
    <message>
        <source>Team messages</source>
        <translation>Teamnachrichten</translation>
    </message>
    <message>
        <source>Freq messages</source>
        <translation>Freq-Nachrichten</translation>
    </message>
    <message>
        <source>Chat Channel 1 messages</source>
        <translation>Chatkanal 1</translation>
    </message>
    <message>
        <source>Chat Channel 2 messages</source>
        <translation>Chatkanal 2</translation>
    </message>
    <message>
        <source>Chat Channel 3 messages</source>
        <translation>Chatkanal 3</translation>
    </message>
    <message>
        <source>Chat Channel 4 messages</source>
        <translation>Chatkanal 4</translation>
    </message>
    <message>
        <source>Squad messages</source>
        <translation>Squad-Nachrichten</translation>
    </message>
    <message>
        <source>Kill messages</source>
        <translation>Abschussmeldungen</translation>
    </message>
    <message>
        <source>System messages</source>
        <translation>Systemnachrichten</translation>
    </message>
</context>
<context>
    <name>MenuHelp</name>
    <message>
        <source>Clear macros and set defaults for a new profile</source>
        <translation>Makros leeren und Standardwerte für ein neues Profil setzen</translation>
    </message>
    <message>
        <source>Opens an existing profile</source>
        <translation>Öffnet ein vorhandenes Profil</translation>
    </message>
    <message>
        <source>Save the current profile</source>
        <translation>Das aktuelle Profil speichern</translation>
    </message>
    <message>
        <source>Save the current profile with a new name</source>
        <translation>Das aktuelle Profil unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>Import a SubSpace macro or text file</source>
        <translation>Eine SubSpace-Makrodatei oder Textdatei importieren</translation>
    </message>
    <message>
        <source>Print the current profile (NOT ACTIVE)</source>
        <translation>Das aktuelle Profil drucken (NICHT AKTIV)</translation>
    </message>
    <message>
        <source>Close to System Tray</source>
        <translation>In den Infobereich schließen</translation>
    </message>
    <message>
        <source>View/Change the VANTREL options</source>
        <translation>Die VANTREL-Optionen anzeigen/ändern</translation>
    </message>
    <message>
        <source>View the VANTREL Help File</source>
        <translation>Die VANTREL-Hilfe anzeigen</translation>
    </message>
    <message>
        <source>View the latest release notes</source>
        <translation>Die neuesten Versionshinweise anzeigen</translation>
    </message>
    <message>
        <source>Start your web browser and visit the VANTREL Web Site</source>
        <translation>Den Webbrowser starten und die VANTREL-Website besuchen</translation>
    </message>
    <message>
        <source>Start your web browser and visit the official SubSpace Web Site</source>
        <translation>Den Webbrowser starten und die offizielle SubSpace-Website besuchen</translation>
    </message>
    <message>
        <source>View the VANTREL About Box</source>
        <translation>Die Infobox über VANTREL anzeigen</translation>
    </message>
    <message>
        <source>Exit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Put back the game&apos;s settings as they were before a transfer</source>
        <translation>Die Einstellungen des Spiels wiederherstellen, wie sie vor einer Übertragung waren</translation>
    </message>
    <message>
        <source>Show what a transfer of this profile would change in the game</source>
        <translation>Zeigen, was eine Übertragung dieses Profils im Spiel ändern würde</translation>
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
    <name>ReadZoneList</name>
    <message>
        <source>Cannot find FAVORITE.LST, make sure the location of the subspace.exe is set correctly.</source>
        <translation>FAVORITE.LST wurde nicht gefunden. Prüfen Sie, ob der Speicherort von subspace.exe richtig eingestellt ist.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ERROR - Could not find %1</source>
        <translation>FEHLER - %1 wurde nicht gefunden</translation>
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
    <name>SysInfo</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Die Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>ZoneList</name>
    <message>
        <source>[Invalid Zone]</source>
        <translation>[Ungültige Zone]</translation>
    </message>
    <message>
        <source>[Invalid Zone found in your zone list]</source>
        <translation>[Ungültige Zone in Ihrer Zonenliste gefunden]</translation>
    </message>
</context>
<context>
    <name>vantrel::FieldBehaviour</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>WAV Files (*.wav)|*.wav</source>
        <translation>WAV-Dateien (*.wav)|*.wav</translation>
    </message>
</context>
<context>
    <name>vantrel::FileCommands</name>
    <message>
        <source>All Files (*.*)|*.*|VPF Files (*.vpf)|*.vpf|Text Files (*.txt)|*.txt</source>
        <translation>Alle Dateien (*.*)|*.*|VPF-Dateien (*.vpf)|*.vpf|Textdateien (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Subspace Macro Files (*.ssm)|*.ssm|Text Files (*.txt)|*.txt</source>
        <translation>Alle Dateien (*.*)|*.*|Subspace-Makrodateien (*.ssm)|*.ssm|Textdateien (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Save changes to %1</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Save Changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>File has been saved</source>
        <translation>Die Datei wurde gespeichert</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>ERROR loading file</source>
        <translation>FEHLER beim Laden der Datei</translation>
    </message>
    <message>
        <source>File has been loaded</source>
        <translation>Die Datei wurde geladen</translation>
    </message>
    <message>
        <source>Import Subspace Macro File</source>
        <translation>Subspace-Makrodatei importieren</translation>
    </message>
    <message>
        <source>ERROR - The macro file &quot;%1&quot; does not exist or cannot be read.</source>
        <translation>FEHLER - Die Makrodatei „%1“ existiert nicht oder kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Macro file has been imported</source>
        <translation>Die Makrodatei wurde importiert</translation>
    </message>
    <message>
        <source>Function unavailable in this version.</source>
        <translation>Diese Funktion ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>The game&apos;s settings have been restored</source>
        <translation>Die Einstellungen des Spiels wurden wiederhergestellt</translation>
    </message>
</context>
<context>
    <name>vantrel::LogFileCommands</name>
    <message>
        <source>All Files (*.*)|*.*|LOG Files (*.log)|*.log|Text Files (*.txt)|*.txt</source>
        <translation>Alle Dateien (*.*)|*.*|LOG-Dateien (*.log)|*.log|Textdateien (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>ERROR loading log file</source>
        <translation>FEHLER beim Laden der Logdatei</translation>
    </message>
    <message>
        <source>Log file has been loaded</source>
        <translation>Die Logdatei wurde geladen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>ERROR - The log file &apos;%1&apos; could not be saved: %2.</source>
        <translation>FEHLER - Die Logdatei &apos;%1&apos; konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>File has been saved</source>
        <translation>Die Datei wurde gespeichert</translation>
    </message>
</context>
<context>
    <name>vantrel::LogFilterLists</name>
    <message>
        <source>Include : (%1)</source>
        <translation>Einbeziehen : (%1)</translation>
    </message>
    <message>
        <source>Exclude : (%1)</source>
        <translation>Ausschließen : (%1)</translation>
    </message>
</context>
<context>
    <name>vantrel::LogFollowing</name>
    <message>
        <source>Following</source>
        <translation>Verfolgen</translation>
    </message>
    <message>
        <source>Follow Log ended: the log could not be read</source>
        <translation>Log verfolgen beendet: Das Log konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Follow Log ended: Log Utility emptied the log</source>
        <translation>Log verfolgen beendet: Das Log-Werkzeug hat das Log geleert</translation>
    </message>
    <message>
        <source>Follow Log ended: the log is no longer a regular file</source>
        <translation>Log verfolgen beendet: Das Log ist keine gewöhnliche Datei mehr</translation>
    </message>
    <message>
        <source>The log was replaced and has been read anew</source>
        <translation>Das Log wurde ersetzt und neu gelesen</translation>
    </message>
</context>
<context>
    <name>vantrel::MacroEditing</name>
    <message>
        <source>Macro variables</source>
        <translation>Makrovariablen</translation>
    </message>
</context>
<context>
    <name>vantrel::TrayIconController</name>
    <message>
        <source>Nothing here yet.</source>
        <translation>Noch nichts hier.</translation>
    </message>
</context>
<context>
    <name>vantrel::frmAbout</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Code and design: Vantrel team, code@vantrel.example
Graphics: Vantrel team, art@vantrel.example
Help file: Vantrel team, docs@vantrel.example</source>
        <translation>Code und Design: Vantrel-Team, code@vantrel.example
Grafik: Vantrel-Team, art@vantrel.example
Hilfe: Vantrel-Team, docs@vantrel.example</translation>
    </message>
    <message>
        <source>Click here to visit the VANTREL Web Site</source>
        <translation>Hier klicken, um die VANTREL-Website zu besuchen</translation>
    </message>
    <message>
        <source>Vantrel is free software under the GNU General Public License, version 3 or later, not made or endorsed by the makers of SubSpace. SubSpace is a trademark of its owners. Use at your own risk.</source>
        <translation>Vantrel ist freie Software unter der GNU General Public License, Version 3 oder später, und weder von den Herstellern von SubSpace gemacht noch unterstützt. SubSpace ist eine Marke ihrer Inhaber. Benutzung auf eigene Gefahr.</translation>
    </message>
    <message>
        <source>&amp;Sys Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Press me to leave this horrible excuse for a cookie...</source>
        <translation>Drücken Sie mich, um diese schreckliche Ausrede für einen Keks zu verlassen...</translation>
    </message>
</context>
<context>
    <name>vantrel::frmCompare</name>
    <message>
        <source>Compare With Game</source>
        <translation>Mit dem Spiel vergleichen</translation>
    </message>
    <message>
        <source>A transfer of this profile would change nothing in the game.</source>
        <translation>Eine Übertragung dieses Profils würde im Spiel nichts ändern.</translation>
    </message>
    <message>
        <source>A transfer of this profile would change these settings of the game:</source>
        <translation>Eine Übertragung dieses Profils würde diese Einstellungen des Spiels ändern:</translation>
    </message>
    <message>
        <source>Changes a transfer would make</source>
        <translation>Änderungen, die eine Übertragung vornähme</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>vantrel::frmConfig</name>
    <message>
        <source>Advanced Settings Code</source>
        <translation>Code für erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Enter advanced settings code:</source>
        <translation>Code für erweiterte Einstellungen eingeben:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vantrel::frmLogEdit</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Log lines</source>
        <translation>Logzeilen</translation>
    </message>
    <message>
        <source>Include :</source>
        <translation>Einbeziehen :</translation>
    </message>
    <message>
        <source>Exclude :</source>
        <translation>Ausschließen :</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt;</source>
        <translation>&amp;&gt;&gt;</translation>
    </message>
    <message>
        <source>Move the chosen players to Exclude</source>
        <translation>Die gewählten Spieler nach Ausschließen verschieben</translation>
    </message>
    <message>
        <source>&amp;&lt;&lt;</source>
        <translation>&amp;&lt;&lt;</translation>
    </message>
    <message>
        <source>Move the chosen players to Include</source>
        <translation>Die gewählten Spieler nach Einbeziehen verschieben</translation>
    </message>
    <message>
        <source>Include Message Types</source>
        <translation>Nachrichtentypen</translation>
    </message>
    <message>
        <source>Apply Filter</source>
        <translation>Filter anwenden</translation>
    </message>
    <message>
        <source>Reading log file...</source>
        <translation>Logdatei wird gelesen...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Change Font...</source>
        <translation>Schrift ändern...</translation>
    </message>
    <message>
        <source>Change Color</source>
        <translation>Farbe ändern</translation>
    </message>
    <message>
        <source>Foreground Color...</source>
        <translation>Vordergrundfarbe...</translation>
    </message>
    <message>
        <source>Background Color...</source>
        <translation>Hintergrundfarbe...</translation>
    </message>
    <message>
        <source>Apply Filter Immediately</source>
        <translation>Filter sofort anwenden</translation>
    </message>
    <message>
        <source>Display Line Numbers</source>
        <translation>Zeilennummern anzeigen</translation>
    </message>
    <message>
        <source>Follow Log</source>
        <translation>Log verfolgen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Auswahl umkehren</translation>
    </message>
    <message>
        <source>Included players</source>
        <translation>Eingeschlossene Spieler</translation>
    </message>
    <message>
        <source>Excluded players</source>
        <translation>Ausgeschlossene Spieler</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
</context>
<context>
    <name>vantrel::frmLogFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot find &apos;%1&apos;</source>
        <translation>&apos;%1&apos; wurde nicht gefunden</translation>
    </message>
</context>
<context>
    <name>vantrel::frmMain</name>
    <message>
        <source>Profile settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Transfer Profile And Run Subspace</source>
        <translation>Profil übertragen und Subspace starten</translation>
    </message>
    <message>
        <source>Transfer current Profile to Subspace</source>
        <translation>Das aktuelle Profil an Subspace übertragen</translation>
    </message>
    <message>
        <source>Pilot Name : </source>
        <translation>Pilotenname : </translation>
    </message>
    <message>
        <source>Pilot Password : </source>
        <translation>Pilotenpasswort : </translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Ship Type : </source>
        <translation>Schiffstyp : </translation>
    </message>
    <message>
        <source>Resolution : </source>
        <translation>Auflösung : </translation>
    </message>
    <message>
        <source>Chat Name : </source>
        <translation>Chat-Name : </translation>
    </message>
    <message>
        <source>Zone to Start In : </source>
        <translation>Startzone : </translation>
    </message>
    <message>
        <source>IP : </source>
        <translation>IP : </translation>
    </message>
    <message>
        <source>Port : </source>
        <translation>Port : </translation>
    </message>
    <message>
        <source>Use Proxy Address :</source>
        <translation>Proxy-Adresse verwenden :</translation>
    </message>
    <message>
        <source>Proxy address, part %1 of 4</source>
        <translation>Proxy-Adresse, Teil %1 von 4</translation>
    </message>
    <message>
        <source>Zone description</source>
        <translation>Zonenbeschreibung</translation>
    </message>
    <message>
        <source>Wave Messages</source>
        <translation>Wave-Nachrichten</translation>
    </message>
    <message>
        <source>Shift-F11 :</source>
        <translation>Shift-F11 :</translation>
    </message>
    <message>
        <source>Shift-F12 :</source>
        <translation>Shift-F12 :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Browse for the %1 wave file</source>
        <translation>Wave-Datei für %1 suchen</translation>
    </message>
    <message>
        <source>Play the %1 wave file</source>
        <translation>Wave-Datei für %1 abspielen</translation>
    </message>
    <message>
        <source>%1 wave file</source>
        <translation>Wave-Datei für %1</translation>
    </message>
    <message>
        <source>Identity</source>
        <translation>Identität</translation>
    </message>
    <message>
        <source>Weapon Gauge</source>
        <translation>Waffenanzeige</translation>
    </message>
    <message>
        <source>Status Gauge</source>
        <translation>Statusanzeige</translation>
    </message>
    <message>
        <source>Energy Bar</source>
        <translation>Energiebalken</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Subtle</source>
        <translation>Dezent</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Tall</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Legible</source>
        <translation>Lesbar</translation>
    </message>
    <message>
        <source>On</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Engines Off</source>
        <translation>Ohne Triebwerk</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Message Lines : </source>
        <translation>Nachrichtenzeilen : </translation>
    </message>
    <message>
        <source>Target Bounty : </source>
        <translation>Ziel-Kopfgeld : </translation>
    </message>
    <message>
        <source>Music Volume : </source>
        <translation>Musiklautstärke : </translation>
    </message>
    <message>
        <source>Message Name Length : </source>
        <translation>Namenslänge in Nachrichten : </translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Force Into System Memory</source>
        <translation>Im Systemspeicher ablegen</translation>
    </message>
    <message>
        <source>Gamma Correction Percentage : </source>
        <translation>Gammakorrektur in Prozent : </translation>
    </message>
    <message>
        <source>Config Code:</source>
        <translation>Konfigurationscode:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Show Frame Rate (displays framerate info on game screen)</source>
        <translation>Bildrate anzeigen (zeigt die Bildrate im Spiel an)</translation>
    </message>
    <message>
        <source>Force 60 (forces 60Hz refresh rate)</source>
        <translation>Force 60 (erzwingt 60 Hz Bildwiederholfrequenz)</translation>
    </message>
    <message>
        <source>Flick System Memory (your guess is as good as mine)</source>
        <translation>Flick System Memory (Ihre Vermutung ist so gut wie meine)</translation>
    </message>
    <message>
        <source>WARNING! - Its is NOT recommended that you alter ANY of these settings.  The ability to alter these settings are included here for completeness.  If you break Subspace because you have changed these settings, neither Virgin Interactive(tm) or the author of this program will provide you with support.  YOU HAVE BEEN WARNED!</source>
        <translation>WARNUNG! - Es wird NICHT empfohlen, IRGENDEINE dieser Einstellungen zu ändern.  Sie lassen sich hier nur der Vollständigkeit halber ändern.  Wenn Sie Subspace beschädigen, weil Sie diese Einstellungen geändert haben, erhalten Sie weder von Virgin Interactive(tm) noch vom Autor dieses Programms Unterstützung.  SIE WURDEN GEWARNT!</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Versteckt</translation>
    </message>
    <message>
        <source>Shift F%1 -</source>
        <translation>Shift F%1 -</translation>
    </message>
    <message>
        <source>R-Shift F%1 -</source>
        <translation>R-Shift F%1 -</translation>
    </message>
    <message>
        <source>Copy from Shift</source>
        <translation>Von Shift kopieren</translation>
    </message>
    <message>
        <source>Copies macros from SHIFT set</source>
        <translation>Kopiert die Makros des SHIFT-Satzes</translation>
    </message>
    <message>
        <source>Import SS Macro File</source>
        <translation>SS-Makrodatei importieren</translation>
    </message>
    <message>
        <source>Import SS Macro File into the Shift macros</source>
        <translation>SS-Makrodatei in die Shift-Makros importieren</translation>
    </message>
    <message>
        <source>Import SS Macro File into the R-Shift macros</source>
        <translation>SS-Makrodatei in die R-Shift-Makros importieren</translation>
    </message>
    <message>
        <source>Macros Shift</source>
        <translation>Makros Shift</translation>
    </message>
    <message>
        <source>Macros R-Shift</source>
        <translation>Makros R-Shift</translation>
    </message>
    <message>
        <source>Ignored players</source>
        <translation>Ignorierte Spieler</translation>
    </message>
    <message>
        <source>Use this area to edit your IGNORE.TXT file.</source>
        <translation>Hier bearbeiten Sie Ihre Datei IGNORE.TXT.</translation>
    </message>
    <message>
        <source>Player to ignore</source>
        <translation>Zu ignorierender Spieler</translation>
    </message>
    <message>
        <source>&lt;--- Add</source>
        <translation>&lt;--- Hinzufügen</translation>
    </message>
    <message>
        <source>---&gt; Remove</source>
        <translation>---&gt; Entfernen</translation>
    </message>
    <message>
        <source>Ignore List</source>
        <translation>Ignorierliste</translation>
    </message>
    <message>
        <source>Macro variables</source>
        <translation>Makrovariablen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Set &amp;Options</source>
        <translation>&amp;Optionen festlegen</translation>
    </message>
    <message>
        <source>&amp;Log Utility</source>
        <translation>&amp;Log-Werkzeug</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Import SS Macro file...</source>
        <translation>SS-Makrodatei &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;View Readme/Revision Notes...</source>
        <translation>&amp;Liesmich/Versionshinweise anzeigen...</translation>
    </message>
    <message>
        <source>Goto the VANTREL Web Site...</source>
        <translation>Zur VANTREL-Website...</translation>
    </message>
    <message>
        <source>Goto the SubSpace Web Site...</source>
        <translation>Zur SubSpace-Website...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Open VANTREL</source>
        <translation>VANTREL öffnen</translation>
    </message>
    <message>
        <source>&lt;click to add Favourite %1&gt;</source>
        <translation>&lt;Klicken, um Favorit %1 hinzuzufügen&gt;</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>Server-IP</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Server-Port</translation>
    </message>
    <message>
        <source>Add to the ignore list</source>
        <translation>Zur Ignorierliste hinzufügen</translation>
    </message>
    <message>
        <source>Remove from the ignore list</source>
        <translation>Aus der Ignorierliste entfernen</translation>
    </message>
    <message>
        <source>F&amp;avourites</source>
        <translation>F&amp;avoriten</translation>
    </message>
    <message>
        <source>&amp;Restore Game Settings...</source>
        <translation>Spieleinstellungen &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>Compare &amp;With Game...</source>
        <translation>Mit Spiel &amp;vergleichen...</translation>
    </message>
</context>
<context>
    <name>vantrel::frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Location of   Subspace.exe :</source>
        <translation>Speicherort von Subspace.exe :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>found automatically</source>
        <translation>automatisch gefunden</translation>
    </message>
    <message>
        <source>Default location of VPF files :</source>
        <translation>Standardordner für VPF-Dateien :</translation>
    </message>
    <message>
        <source>Browse for the location of Subspace.exe</source>
        <translation>Nach dem Speicherort von Subspace.exe suchen</translation>
    </message>
    <message>
        <source>Browse for the default location of VPF files</source>
        <translation>Nach dem Standardordner für VPF-Dateien suchen</translation>
    </message>
    <message>
        <source>File Locations</source>
        <translation>Speicherorte</translation>
    </message>
    <message>
        <source>Favourite profiles</source>
        <translation>Favorisierte Profile</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Locate Subspace.EXE</source>
        <translation>Subspace.EXE suchen</translation>
    </message>
    <message>
        <source>EXE Files (*.exe)|*.exe</source>
        <translation>EXE-Dateien (*.exe)|*.exe</translation>
    </message>
    <message>
        <source>Default VPF File Location</source>
        <translation>Standardordner für VPF-Dateien</translation>
    </message>
    <message>
        <source>No room to add more. Remove one first.</source>
        <translation>Kein Platz für weitere Favoriten. Entfernen Sie zuerst einen.</translation>
    </message>
    <message>
        <source>Add Favourite VPF File</source>
        <translation>VPF-Datei als Favorit hinzufügen</translation>
    </message>
    <message>
        <source>VPF Files|*.vpf</source>
        <translation>VPF-Dateien|*.vpf</translation>
    </message>
</context>
<context>
    <name>vantrel::frmRelNotes</name>
    <message>
        <source>%1 Readme/Revision Notes</source>
        <translation>%1 – Liesmich/Versionshinweise</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
</context>
<context>
    <name>vantrel::frmRestore</name>
    <message>
        <source>Restore Game Settings</source>
        <translation>Spieleinstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>Backups of the game&apos;s settings</source>
        <translation>Sicherungen der Spieleinstellungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Replaced by</source>
        <translation>Ersetzt durch</translation>
    </message>
    <message>
        <source>Pilot</source>
        <translation>Pilot</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Transfer these settings into the game; its present settings are backed up first</source>
        <translation>Diese Einstellungen in das Spiel übertragen; seine jetzigen Einstellungen werden zuerst gesichert</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open these settings in the editor like any profile</source>
        <translation>Diese Einstellungen wie jedes Profil im Editor öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>There are no backups yet. The game&apos;s settings are backed up before every transfer.</source>
        <translation>Es gibt noch keine Sicherungen. Die Einstellungen des Spiels werden vor jeder Übertragung gesichert.</translation>
    </message>
    <message>
        <source>The game&apos;s settings as they were before each transfer, the newest first:</source>
        <translation>Die Einstellungen des Spiels, wie sie vor jeder Übertragung waren, die neuesten zuerst:</translation>
    </message>
</context>
<context>
    <name>vantrel::frmRunBox</name>
    <message>
        <source>Settings Manager</source>
        <translation>Einstellungen</translation>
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
<context>
    <name>vantrel::frmSplash</name>
    <message>
        <source>Free software for the pilots of SubSpace. SubSpace is a trademark of its owners.</source>
        <translation>Freie Software für die Piloten von SubSpace. SubSpace ist eine Marke ihrer Inhaber.</translation>
    </message>
</context>
</TS>
