<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>There is nothing to print.</source>
        <translation>Es gibt nichts zu drucken.</translation>
    </message>
    <message>
        <source>The printer could not start the print job.</source>
        <translation>Der Drucker konnte den Druckauftrag nicht beginnen.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The print job could not be completed.</source>
        <translation>Der Druckauftrag konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>None of the pages could be drawn.</source>
        <translation>Keine der Seiten konnte gezeichnet werden.</translation>
    </message>
    <message>
        <source>The PDF file "%1" cannot be written.</source>
        <translation>Die PDF-Datei "%1" kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer reported an error.</source>
        <translation>Der Drucker hat einen Fehler gemeldet.</translation>
    </message>
</context>
<context>
    <name>brv::TAnalysisInspector</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>brv::TAnalysisPage</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Made by:</source>
        <translation>Bearbeiter:</translation>
    </message>
    <message>
        <source>Enclosure:</source>
        <translation>Anlage:</translation>
    </message>
    <message>
        <source>User field</source>
        <translation>Benutzerfeld</translation>
    </message>
    <message>
        <source>Recovery period only</source>
        <translation>Nur Wiederanstieg</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Auswerten</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Apply zoomed view</source>
        <translation>Zoomansicht übernehmen</translation>
    </message>
    <message>
        <source>Log-log</source>
        <translation>Doppelt logarithmisch</translation>
    </message>
    <message>
        <source>Semi-log (log time)</source>
        <translation>Halblogarithmisch (log. Zeit)</translation>
    </message>
    <message>
        <source>Semi-log (log drawdown)</source>
        <translation>Halblogarithmisch (log. Absenkung)</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Derivative settings...</source>
        <translation>Einstellungen der Ableitung...</translation>
    </message>
    <message>
        <source>lin-log</source>
        <translation>lin-log</translation>
    </message>
    <message>
        <source>log-log</source>
        <translation>log-log</translation>
    </message>
    <message>
        <source>Left Mouse Button: Shift line</source>
        <translation>Linke Maustaste: Gerade verschieben</translation>
    </message>
    <message>
        <source>Right Mouse Button: Rotate line</source>
        <translation>Rechte Maustaste: Gerade drehen</translation>
    </message>
    <message>
        <source>Diagnostic Graph</source>
        <translation>Diagnosediagramm</translation>
    </message>
    <message>
        <source>Analysis Graph</source>
        <translation>Auswertediagramm</translation>
    </message>
    <message>
        <source>Confined</source>
        <translation>Gespannt</translation>
    </message>
    <message>
        <source>Leaky or recharge boundary</source>
        <translation>Halbgespannt oder Anreicherungsrand</translation>
    </message>
    <message>
        <source>Barrier boundary</source>
        <translation>Undurchlässiger Rand</translation>
    </message>
    <message>
        <source>Double porosity</source>
        <translation>Doppelporosität</translation>
    </message>
    <message>
        <source>Well effects</source>
        <translation>Brunneneffekte</translation>
    </message>
</context>
<context>
    <name>brv::TColorBox</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Mintgrün</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
</context>
<context>
    <name>brv::TDataGrid</name>
    <message>
        <source>"%1" is not a valid value for this cell; the cell keeps its previous value.</source>
        <translation>"%1" ist kein gültiger Wert für diese Zelle; die Zelle behält ihren bisherigen Wert.</translation>
    </message>
</context>
<context>
    <name>brv::TDeleteDlg</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>brv::TDischargePage</name>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstant</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>User field</source>
        <translation>Benutzerfeld</translation>
    </message>
    <message>
        <source>Time - Discharge</source>
        <translation>Zeit - Förderrate</translation>
    </message>
    <message>
        <source>Discharge - Water Level</source>
        <translation>Förderrate - Wasserstand</translation>
    </message>
    <message>
        <source>Time - Water Level (TOC)</source>
        <translation>Zeit - Wasserstand (ROK)</translation>
    </message>
    <message>
        <source>Time - Drawdown</source>
        <translation>Zeit - Absenkung</translation>
    </message>
    <message>
        <source>Time - Water Level (AMSL)</source>
        <translation>Zeit - Wasserstand (m ü. NN)</translation>
    </message>
    <message>
        <source>Time - Water Level (Bench)</source>
        <translation>Zeit - Wasserstand (Festpunkt)</translation>
    </message>
    <message>
        <source>Extrapolate...</source>
        <translation>Extrapolieren...</translation>
    </message>
    <message>
        <source>Extrapolate from time-water level data</source>
        <translation>Aus Zeit-Wasserstand-Daten extrapolieren</translation>
    </message>
    <message>
        <source>"%1" in row %2, column %3 is not a number; nothing was pasted.</source>
        <translation>"%1" in Zeile %2, Spalte %3 ist keine Zahl; es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Static Water Elev [%s]</source>
        <translation>Ruhewasserspiegel NN [%s]</translation>
    </message>
    <message>
        <source>Static WL [%s]</source>
        <translation>Ruhewasserspiegel [%s]</translation>
    </message>
    <message>
        <source>required</source>
        <translation>erforderlich</translation>
    </message>
    <message>
        <source>Please specify a constant pumping rate for %s.</source>
        <translation>Bitte geben Sie eine konstante Förderrate für %s an.</translation>
    </message>
    <message>
        <source>Please specify a pumping rate for %s.</source>
        <translation>Bitte geben Sie eine Förderrate für %s an.</translation>
    </message>
</context>
<context>
    <name>brv::TDlgOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Constants</source>
        <translation>Konstanten</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>User fields</source>
        <translation>Benutzerfelder</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Page Margins [mm]</source>
        <translation>Seitenränder [mm]</translation>
    </message>
    <message>
        <source>Draw frame</source>
        <translation>Rahmen zeichnen</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>PDF support</source>
        <translation>PDF-Unterstützung</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>PDF printer driver</source>
        <translation>PDF-Druckertreiber</translation>
    </message>
    <message>
        <source>Title Block</source>
        <translation>Schriftfeld</translation>
    </message>
    <message>
        <source>Display title block in reports</source>
        <translation>Schriftfeld in Berichten anzeigen</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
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
        <source>Logo file</source>
        <translation>Logodatei</translation>
    </message>
    <message>
        <source>All supported graphic file formats</source>
        <translation>Alle unterstützten Grafikformate</translation>
    </message>
    <message>
        <source>Logo Preview</source>
        <translation>Logovorschau</translation>
    </message>
    <message>
        <source>Company Info</source>
        <translation>Firmenangaben</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Erweitert...</translation>
    </message>
    <message>
        <source>Wells...</source>
        <translation>Brunnen...</translation>
    </message>
    <message>
        <source>Trend Analysis...</source>
        <translation>Trendanalyse...</translation>
    </message>
    <message>
        <source>Barometric Effects Report...</source>
        <translation>Bericht barometrische Effekte...</translation>
    </message>
    <message>
        <source>Analyses Report...</source>
        <translation>Bericht Auswertungen...</translation>
    </message>
    <message>
        <source>Analysis...</source>
        <translation>Auswertung...</translation>
    </message>
    <message>
        <source>File Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Additional options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Full Screen on start up</source>
        <translation>Beim Start Vollbild</translation>
    </message>
    <message>
        <source>Create Backup files (*.BAK)</source>
        <translation>Sicherungsdateien anlegen (*.BAK)</translation>
    </message>
    <message>
        <source>Auto Save every</source>
        <translation>Automatisch speichern alle</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Display Notifications</source>
        <translation>Hinweise anzeigen</translation>
    </message>
    <message>
        <source>Default method for unconfined, anisotropic aquifer</source>
        <translation>Standardverfahren für freien, anisotropen Grundwasserleiter</translation>
    </message>
    <message>
        <source>Add unit text to axis label</source>
        <translation>Einheit an Achsentitel anfügen</translation>
    </message>
    <message>
        <source>Use NEUMAN table interpolation (much faster, slightly less accurate)</source>
        <translation>NEUMAN-Tabelleninterpolation verwenden (viel schneller, etwas ungenauer)</translation>
    </message>
    <message>
        <source>Load Dimensionless View when creating new analysis</source>
        <translation>Dimensionslose Ansicht für neue Auswertungen laden</translation>
    </message>
    <message>
        <source>Load display settings on switiching to</source>
        <translation>Darstellungseinstellungen laden beim Wechsel zu</translation>
    </message>
    <message>
        <source>dimensionless view</source>
        <translation>dimensionsloser Ansicht</translation>
    </message>
    <message>
        <source>recovery analysis</source>
        <translation>Wiederanstiegsauswertung</translation>
    </message>
    <message>
        <source>dimensionless view C-B-P Slug Test</source>
        <translation>dimensionsloser Ansicht C-B-P Slug-Test</translation>
    </message>
    <message>
        <source>Default Units</source>
        <translation>Standardeinheiten</translation>
    </message>
    <message>
        <source>Site plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Physical Constants</source>
        <translation>Physikalische Konstanten</translation>
    </message>
    <message>
        <source>Density of Water [kg/m³]</source>
        <translation>Dichte des Wassers [kg/m³]</translation>
    </message>
    <message>
        <source>Gravitational Acceleration [m/s²]</source>
        <translation>Erdbeschleunigung [m/s²]</translation>
    </message>
    <message>
        <source>Mathematical Constants</source>
        <translation>Mathematische Konstanten</translation>
    </message>
    <message>
        <source>Confidence interval for t-Test [%]</source>
        <translation>Konfidenzintervall für t-Test [%]</translation>
    </message>
    <message>
        <source>Options for Automatic Fit</source>
        <translation>Optionen der automatischen Anpassung</translation>
    </message>
    <message>
        <source>Show options dialog if fit failed</source>
        <translation>Optionsdialog zeigen, wenn die Anpassung misslingt</translation>
    </message>
    <message>
        <source>Maximum number of iterations</source>
        <translation>Höchstzahl der Iterationen</translation>
    </message>
    <message>
        <source>Tolerance (Default=1E-8)</source>
        <translation>Toleranz (Standard=1E-8)</translation>
    </message>
    <message>
        <source>Parameter Factor</source>
        <translation>Parameterfaktor</translation>
    </message>
    <message>
        <source>Cooper &amp;&amp; Jacob</source>
        <translation>Cooper &amp;&amp; Jacob</translation>
    </message>
    <message>
        <source>Value of u for which the vertical validity line is displayed</source>
        <translation>Wert von u, für den die senkrechte Gültigkeitslinie gezeigt wird</translation>
    </message>
    <message>
        <source>u</source>
        <translation>u</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarithmisch</translation>
    </message>
    <message>
        <source>Distance-Drawdown, nearest point</source>
        <translation>Abstand-Absenkung, nächster Punkt</translation>
    </message>
    <message>
        <source>Colors for Wells Table</source>
        <translation>Farben der Brunnentabelle</translation>
    </message>
    <message>
        <source>Pumping Wells</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Observation Wells + Piezometer</source>
        <translation>Beobachtungsbrunnen + Grundwassermessstellen</translation>
    </message>
    <message>
        <source>Form Scaling</source>
        <translation>Fensterskalierung</translation>
    </message>
    <message>
        <source>Marker Symbols</source>
        <translation>Markierungssymbole</translation>
    </message>
    <message>
        <source>Well #</source>
        <translation>Brunnen Nr.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Type curves use same color as markers</source>
        <translation>Typkurven in der Farbe der Markierungen</translation>
    </message>
    <message>
        <source>Draw marker symbols behind type curve</source>
        <translation>Markierungen hinter der Typkurve zeichnen</translation>
    </message>
    <message>
        <source>User defined fields</source>
        <translation>Benutzerdefinierte Felder</translation>
    </message>
    <message>
        <source>Pumping/Slug Test </source>
        <translation>Pump-/Slug-Test </translation>
    </message>
    <message>
        <source>Discharge </source>
        <translation>Förderrate </translation>
    </message>
    <message>
        <source>Water level </source>
        <translation>Wasserstand </translation>
    </message>
    <message>
        <source>Analysis </source>
        <translation>Auswertung </translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Use default font</source>
        <translation>Standardschrift verwenden</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Use default position</source>
        <translation>Standardposition verwenden</translation>
    </message>
    <message>
        <source>Left [mm]</source>
        <translation>Links [mm]</translation>
    </message>
    <message>
        <source>Top [mm]</source>
        <translation>Oben [mm]</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1: "%2" is not a valid number.</source>
        <translation>%1: "%2" ist keine gültige Zahl.</translation>
    </message>
</context>
<context>
    <name>brv::TDlgSaveSettings</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Save current graph settings as </source>
        <translation>Aktuelle Diagrammeinstellungen speichern als </translation>
    </message>
    <message>
        <source>Please enter a name for the graph settings.</source>
        <translation>Bitte geben Sie einen Namen für die Diagrammeinstellungen ein.</translation>
    </message>
    <message>
        <source>&lt;%1&gt; already exists. Replace it?</source>
        <translation>&lt;%1&gt; ist bereits vorhanden. Ersetzen?</translation>
    </message>
</context>
<context>
    <name>brv::TFileConvertDlg</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>File Conversion</source>
        <translation>Dateikonvertierung</translation>
    </message>
    <message>
        <source>This file was created with an earlier version of Fontavel. If you save it, it will be automatically converted into  a new file format and you cannot open it again with previous versions of Fontavel.</source>
        <translation>Diese Datei wurde mit einer früheren Version von Fontavel erstellt. Beim Speichern wird sie automatisch in ein neues Dateiformat umgewandelt und kann mit früheren Versionen von Fontavel nicht mehr geöffnet werden.</translation>
    </message>
    <message>
        <source>Press </source>
        <translation>Klicken Sie auf </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> to save the file in the new file fomat and override  the existing file. Press </source>
        <translation>, um die Datei im neuen Format zu speichern und die vorhandene Datei zu überschreiben. Klicken Sie auf </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> to enter a new file name and keep the existing file.</source>
        <translation>, um einen neuen Dateinamen einzugeben und die vorhandene Datei zu behalten.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>brv::TFileInfolist</name>
    <message>
        <source>No project name specified</source>
        <translation>Kein Projektname angegeben</translation>
    </message>
</context>
<context>
    <name>brv::TFormInfo</name>
    <message>
        <source>The program %1 could not be started.</source>
        <translation>Das Programm %1 konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>brv::TFormMain</name>
    <message>
        <source>Rise since Pumping Stopped</source>
        <translation>Anstieg seit Pumpende</translation>
    </message>
    <message>
        <source>Change in water level</source>
        <translation>Wasserstandsänderung</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Equivalent Time</source>
        <translation>Äquivalente Zeit</translation>
    </message>
    <message>
        <source>t</source>
        <translation>t</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Please specify a pumping rate.</source>
        <translation>Bitte geben Sie eine Förderrate an.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Scatter</source>
        <translation>Streuung</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Apply zoom</source>
        <translation>Zoom übernehmen</translation>
    </message>
    <message>
        <source>Scale of the time and drawdown axes</source>
        <translation>Teilung der Zeit- und Absenkungsachse</translation>
    </message>
    <message>
        <source>Define analysis time range...</source>
        <translation>Zeitbereich der Auswertung...</translation>
    </message>
    <message>
        <source>Limit the analysis to a time range</source>
        <translation>Auswertung auf einen Zeitbereich beschränken</translation>
    </message>
    <message>
        <source>Exclude...</source>
        <translation>Ausschließen...</translation>
    </message>
    <message>
        <source>Exclude data points from the analysis by rules</source>
        <translation>Datenpunkte nach Regeln von der Auswertung ausschließen</translation>
    </message>
    <message>
        <source>Comments...</source>
        <translation>Kommentare...</translation>
    </message>
    <message>
        <source>Add comments to the analysis</source>
        <translation>Kommentare zur Auswertung hinzufügen</translation>
    </message>
    <message>
        <source>Copy analysis</source>
        <translation>Auswertung kopieren</translation>
    </message>
    <message>
        <source>Copy the analysis chart to the clipboard</source>
        <translation>Auswertediagramm in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Create analysis considering well effects</source>
        <translation>Auswertung mit Brunneneffekten anlegen</translation>
    </message>
    <message>
        <source>Analyse the pumping well's own water levels with Papadopulos &amp; Cooper</source>
        <translation>Die Wasserstände des Förderbrunnens selbst nach Papadopulos &amp; Cooper auswerten</translation>
    </message>
    <message>
        <source>Create a New Analysis</source>
        <translation>Neue Auswertung anlegen</translation>
    </message>
    <message>
        <source>Select method</source>
        <translation>Verfahren wählen</translation>
    </message>
    <message>
        <source>Select the Analysis Method</source>
        <translation>Auswerteverfahren wählen</translation>
    </message>
    <message>
        <source>The program will adjust the model assumptions.</source>
        <translation>Das Programm passt die Modellannahmen an.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Analysis...</source>
        <translation>Auswertung...</translation>
    </message>
    <message>
        <source>Delete analyses of the active test</source>
        <translation>Auswertungen des aktiven Versuchs löschen</translation>
    </message>
    <message>
        <source>Delete Analysis</source>
        <translation>Auswertung löschen</translation>
    </message>
    <message>
        <source>Fit settings...</source>
        <translation>Anpassungseinstellungen...</translation>
    </message>
    <message>
        <source>Settings of the automatic fit, then fit</source>
        <translation>Einstellungen der automatischen Anpassung, dann anpassen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Click here to expand properties view</source>
        <translation>Hier klicken, um die Eigenschaften zu zeigen</translation>
    </message>
    <message>
        <source>Click here to hide properties view</source>
        <translation>Hier klicken, um die Eigenschaften auszublenden</translation>
    </message>
    <message>
        <source>The pumping well "%1" has no water level measurements. Enter them on the Water Levels page first.</source>
        <translation>Der Förderbrunnen "%1" hat keine Wasserstandsmessungen. Geben Sie sie zuerst auf der Seite Wasserstände ein.</translation>
    </message>
    <message>
        <source>%1 - with Well Effects</source>
        <translation>%1 - mit Brunneneffekten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Neues Projekt anlegen</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Vorhandenes Projekt öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save the project under a new name</source>
        <translation>Projekt unter neuem Namen speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the project</source>
        <translation>Projekt schließen</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>Bericht drucken</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Print the report into a PDF file</source>
        <translation>Bericht in eine PDF-Datei drucken</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quit the program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Map Image...</source>
        <translation>Kartenbild...</translation>
    </message>
    <message>
        <source>Import a background map</source>
        <translation>Hintergrundkarte importieren</translation>
    </message>
    <message>
        <source>Data...</source>
        <translation>Daten...</translation>
    </message>
    <message>
        <source>Import data from a file</source>
        <translation>Daten aus einer Datei importieren</translation>
    </message>
    <message>
        <source>Logger Data...</source>
        <translation>Loggerdaten...</translation>
    </message>
    <message>
        <source>Import the file of a data logger</source>
        <translation>Datei eines Datenloggers importieren</translation>
    </message>
    <message>
        <source>Import Wells...</source>
        <translation>Brunnen importieren...</translation>
    </message>
    <message>
        <source>Import wells from a file</source>
        <translation>Brunnen aus einer Datei importieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste from the clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Delete the selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Redraw the page</source>
        <translation>Seite neu zeichnen</translation>
    </message>
    <message>
        <source>New Pumping Test</source>
        <translation>Neuer Pumpversuch</translation>
    </message>
    <message>
        <source>Add a pumping test to the project</source>
        <translation>Dem Projekt einen Pumpversuch hinzufügen</translation>
    </message>
    <message>
        <source>New Slug Test</source>
        <translation>Neuer Slug-Test</translation>
    </message>
    <message>
        <source>Add a slug test to the project</source>
        <translation>Dem Projekt einen Slug-Test hinzufügen</translation>
    </message>
    <message>
        <source>New Lugeon Test</source>
        <translation>Neuer WD-Test</translation>
    </message>
    <message>
        <source>Add a Lugeon test to the project</source>
        <translation>Dem Projekt einen WD-Test hinzufügen</translation>
    </message>
    <message>
        <source>New Analysis</source>
        <translation>Neue Auswertung</translation>
    </message>
    <message>
        <source>Add an analysis to the active test</source>
        <translation>Dem aktiven Versuch eine Auswertung hinzufügen</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Statistik...</translation>
    </message>
    <message>
        <source>Show the statistics of the fit</source>
        <translation>Statistik der Anpassung zeigen</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Fit the parameters automatically</source>
        <translation>Parameter automatisch anpassen</translation>
    </message>
    <message>
        <source>Derivative...</source>
        <translation>Ableitung...</translation>
    </message>
    <message>
        <source>Settings of the derivative</source>
        <translation>Einstellungen der Ableitung</translation>
    </message>
    <message>
        <source>Type Curves</source>
        <translation>Typkurven</translation>
    </message>
    <message>
        <source>Show the standard type curves</source>
        <translation>Standardtypkurven zeigen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Duplicate the analysis</source>
        <translation>Auswertung duplizieren</translation>
    </message>
    <message>
        <source>Dimensionless</source>
        <translation>Dimensionslos</translation>
    </message>
    <message>
        <source>Show the analysis dimensionless</source>
        <translation>Auswertung dimensionslos zeigen</translation>
    </message>
    <message>
        <source>Analysis Parameter</source>
        <translation>Auswerteparameter</translation>
    </message>
    <message>
        <source>Show the parameters of the analysis</source>
        <translation>Parameter der Auswertung zeigen</translation>
    </message>
    <message>
        <source>Scatter diagram</source>
        <translation>Streudiagramm</translation>
    </message>
    <message>
        <source>Show the scatter diagram of the fit</source>
        <translation>Streudiagramm der Anpassung zeigen</translation>
    </message>
    <message>
        <source>Customize Toolbar...</source>
        <translation>Symbolleiste anpassen...</translation>
    </message>
    <message>
        <source>Choose and order the buttons of the tool bar</source>
        <translation>Schaltflächen der Symbolleiste wählen und ordnen</translation>
    </message>
    <message>
        <source>Button labels</source>
        <translation>Schaltflächenbeschriftung</translation>
    </message>
    <message>
        <source>Show the labels of the analysis buttons</source>
        <translation>Beschriftung der Auswerteschaltflächen zeigen</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Technischen Support kontaktieren...</translation>
    </message>
    <message>
        <source>How to reach the technical support</source>
        <translation>So erreichen Sie den technischen Support</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Navigation Panel</source>
        <translation>Navigationsleiste</translation>
    </message>
    <message>
        <source>Analysis Panel</source>
        <translation>Auswerteleiste</translation>
    </message>
    <message>
        <source>Analysis Status</source>
        <translation>Auswertestatus</translation>
    </message>
    <message>
        <source>Lugeon diagram</source>
        <translation>Lugeon-Diagramm</translation>
    </message>
    <message>
        <source>Flow vs. Pressure diagram</source>
        <translation>Durchfluss-Druck-Diagramm</translation>
    </message>
    <message>
        <source>Pressure diagram</source>
        <translation>Druckdiagramm</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Versuch</translation>
    </message>
    <message>
        <source>&amp;Analysis</source>
        <translation>A&amp;uswertung</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Hauptsymbolleiste</translation>
    </message>
    <message>
        <source>Add Data Correction...</source>
        <translation>Datenkorrektur hinzufügen...</translation>
    </message>
    <message>
        <source>Add a correction to the water levels</source>
        <translation>Den Wasserständen eine Korrektur hinzufügen</translation>
    </message>
    <message>
        <source>Trend Correction...</source>
        <translation>Trendkorrektur...</translation>
    </message>
    <message>
        <source>Correct a natural trend</source>
        <translation>Einen natürlichen Trend korrigieren</translation>
    </message>
    <message>
        <source>Barometric Correction...</source>
        <translation>Barometrische Korrektur...</translation>
    </message>
    <message>
        <source>Correct the effect of the atmospheric pressure</source>
        <translation>Den Einfluss des Luftdrucks korrigieren</translation>
    </message>
    <message>
        <source>Delete correction...</source>
        <translation>Korrektur löschen...</translation>
    </message>
    <message>
        <source>Delete the correction of the current column</source>
        <translation>Korrektur der aktuellen Spalte löschen</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Filter settings</source>
        <translation>Filtereinstellungen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Toggle data filter</source>
        <translation>Datenfilter ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Delete the Data Correction %s?</source>
        <translation>Die Datenkorrektur %s löschen?</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <source>Copy|Copy selection to clipboard</source>
        <translation>Kopieren|Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste|Paste data from the clipboard</source>
        <translation>Einfügen|Daten aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Import data...</source>
        <translation>Daten importieren...</translation>
    </message>
    <message>
        <source>Import an Excel or Text file</source>
        <translation>Eine Excel- oder Textdatei importieren</translation>
    </message>
    <message>
        <source>Import Data Logger file...</source>
        <translation>Datenloggerdatei importieren...</translation>
    </message>
    <message>
        <source>Import data from a logger file</source>
        <translation>Daten aus einer Loggerdatei importieren</translation>
    </message>
    <message>
        <source>Do you want to delete this analysis?</source>
        <translation>Wollen Sie diese Auswertung löschen?</translation>
    </message>
    <message>
        <source>All supported files|*.TXT;*.ASC;*.CSV;*.XLS;*.XLSX|Text File|*.TXT;*.ASC;*.CSV|Excel File|*.XLS;*.XLSX</source>
        <translation>Alle unterstützten Dateien|*.TXT;*.ASC;*.CSV;*.XLS;*.XLSX|Textdatei|*.TXT;*.ASC;*.CSV|Excel-Datei|*.XLS;*.XLSX</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Lugeon Test</source>
        <translation>WD-Test</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Water levels</source>
        <translation>Wasserstände</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>Site Map</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Observation Well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Piezometer</source>
        <translation>Grundwassermessstelle</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Nicht verwendet</translation>
    </message>
    <message>
        <source>Test Well</source>
        <translation>Versuchsbrunnen</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Vollkommen</translation>
    </message>
    <message>
        <source>Partially</source>
        <translation>Unvollkommen</translation>
    </message>
    <message>
        <source>NoName</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Content...</source>
        <translation>Inhalt...</translation>
    </message>
    <message>
        <source>Tutorial...</source>
        <translation>Einführung...</translation>
    </message>
    <message>
        <source>Show Manual (PDF)</source>
        <translation>Handbuch zeigen (PDF)</translation>
    </message>
    <message>
        <source>Webupdate...</source>
        <translation>Webupdate...</translation>
    </message>
    <message>
        <source>Desktop-Sharing...</source>
        <translation>Desktop-Sharing...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>The help has no topic %1.</source>
        <translation>Die Hilfe hat kein Thema %1.</translation>
    </message>
    <message>
        <source>Desktop Sharing application not found!</source>
        <translation>Desktop-Sharing-Programm nicht gefunden!</translation>
    </message>
    <message>
        <source>Slug Test</source>
        <translation>Slug-Test</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>Change the program's settings</source>
        <translation>Einstellungen des Programms ändern</translation>
    </message>
    <message>
        <source>Built-in PDF writer</source>
        <translation>Eingebauter PDF-Schreiber</translation>
    </message>
    <message>
        <source>You must restart the program so changes take effect.</source>
        <translation>Starten Sie das Programm neu, damit die Änderungen wirksam werden.</translation>
    </message>
    <message>
        <source>Brivanto File|*.BRV</source>
        <translation>Brivanto-Datei|*.BRV</translation>
    </message>
    <message>
        <source>The file &lt;%1&gt; has been modified. Save changes?</source>
        <translation>Die Datei &lt;%1&gt; wurde geändert. Änderungen speichern?</translation>
    </message>
    <message>
        <source>It is time to save your work to a file. Do you want to do this now?</source>
        <translation>Es ist Zeit, Ihre Arbeit in einer Datei zu speichern. Wollen Sie das jetzt tun?</translation>
    </message>
    <message>
        <source>Analysis method</source>
        <translation>Auswerteverfahren</translation>
    </message>
    <message>
        <source>Time-Drawdown</source>
        <translation>Zeit-Absenkung</translation>
    </message>
    <message>
        <source>Cooper &amp;&amp; Jacob I</source>
        <translation>Cooper &amp;&amp; Jacob I</translation>
    </message>
    <message>
        <source>Cooper &amp;&amp; Jacob II</source>
        <translation>Cooper &amp;&amp; Jacob II</translation>
    </message>
    <message>
        <source>Cooper &amp;&amp; Jacob III</source>
        <translation>Cooper &amp;&amp; Jacob III</translation>
    </message>
    <message>
        <source>Theis Recovery</source>
        <translation>Theis Wiederanstieg</translation>
    </message>
    <message>
        <source>Distance-Drawdown</source>
        <translation>Abstand-Absenkung</translation>
    </message>
    <message>
        <source>Time-Distance-Drawdown</source>
        <translation>Zeit-Abstand-Absenkung</translation>
    </message>
    <message>
        <source>Recovery analysis</source>
        <translation>Wiederanstiegsauswertung</translation>
    </message>
    <message>
        <source>Time vs. Change in WL</source>
        <translation>Zeit - Wasserstandsänderung</translation>
    </message>
    <message>
        <source>Model Assumptions</source>
        <translation>Modellannahmen</translation>
    </message>
    <message>
        <source>Aquifer type</source>
        <translation>Grundwasserleitertyp</translation>
    </message>
    <message>
        <source>Confined</source>
        <translation>Gespannt</translation>
    </message>
    <message>
        <source>Unconfined</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Leaky</source>
        <translation>Halbgespannt</translation>
    </message>
    <message>
        <source>Fractured</source>
        <translation>Geklüftet</translation>
    </message>
    <message>
        <source>Fracture Skin</source>
        <translation>Kluft mit Skin</translation>
    </message>
    <message>
        <source>Aquifer extent</source>
        <translation>Ausdehnung</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Recharge boundary</source>
        <translation>Anreicherungsrand</translation>
    </message>
    <message>
        <source>Barrier boundary</source>
        <translation>Undurchlässiger Rand</translation>
    </message>
    <message>
        <source>Isotropy</source>
        <translation>Isotropie</translation>
    </message>
    <message>
        <source>Isotropic</source>
        <translation>Isotrop</translation>
    </message>
    <message>
        <source>Anisotropic</source>
        <translation>Anisotrop</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstant</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>Well Penetration</source>
        <translation>Brunnenausbau</translation>
    </message>
    <message>
        <source>Block-to-fissure flow model</source>
        <translation>Block-Kluft-Strömungsmodell</translation>
    </message>
    <message>
        <source>Transient</source>
        <translation>Instationär</translation>
    </message>
    <message>
        <source>Pseudo-Steady State</source>
        <translation>Pseudostationär</translation>
    </message>
    <message>
        <source>Block geometry</source>
        <translation>Blockgeometrie</translation>
    </message>
    <message>
        <source>slab</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>sphere</source>
        <translation>Kugel</translation>
    </message>
    <message>
        <source>Aquitard Storage</source>
        <translation>Speicherung im Geringleiter</translation>
    </message>
    <message>
        <source>Time axis</source>
        <translation>Zeitachse</translation>
    </message>
    <message>
        <source>Discharge axis</source>
        <translation>Förderratenachse</translation>
    </message>
    <message>
        <source>Drawdown axis</source>
        <translation>Absenkungsachse</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title Font</source>
        <translation>Titelschrift</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Teilung</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarithmisch</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Show Values</source>
        <translation>Werte zeigen</translation>
    </message>
    <message>
        <source>Value Font</source>
        <translation>Werteschrift</translation>
    </message>
    <message>
        <source>Value format</source>
        <translation>Werteformat</translation>
    </message>
    <message>
        <source>Major unit</source>
        <translation>Hauptintervall</translation>
    </message>
    <message>
        <source>Gridlines</source>
        <translation>Gitterlinien</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Percentage of height</source>
        <translation>Anteil an der Höhe</translation>
    </message>
    <message>
        <source>Fill area</source>
        <translation>Fläche füllen</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Diagram</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Width [mm]</source>
        <translation>Breite [mm]</translation>
    </message>
    <message>
        <source>Height [mm]</source>
        <translation>Höhe [mm]</translation>
    </message>
    <message>
        <source>Left margin [mm]</source>
        <translation>Rand links [mm]</translation>
    </message>
    <message>
        <source>Upper margin [mm]</source>
        <translation>Rand oben [mm]</translation>
    </message>
    <message>
        <source>Right margin [mm]</source>
        <translation>Rand rechts [mm]</translation>
    </message>
    <message>
        <source>Lower margin [mm]</source>
        <translation>Rand unten [mm]</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Legend font</source>
        <translation>Legendenschrift</translation>
    </message>
    <message>
        <source>Data points</source>
        <translation>Datenpunkte</translation>
    </message>
    <message>
        <source>Marker Size</source>
        <translation>Markierungsgröße</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Data Series</source>
        <translation>Datenreihen</translation>
    </message>
    <message>
        <source>Type Curve</source>
        <translation>Typkurve</translation>
    </message>
    <message>
        <source>Derivation of data points</source>
        <translation>Ableitung der Datenpunkte</translation>
    </message>
    <message>
        <source>Derivation of type curve</source>
        <translation>Ableitung der Typkurve</translation>
    </message>
    <message>
        <source>Measured data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <source>Discharge rate</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Type curves</source>
        <translation>Typkurven</translation>
    </message>
    <message>
        <source>Add type curve...</source>
        <translation>Typkurve hinzufügen...</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Skin factor</source>
        <translation>Skin-Faktor</translation>
    </message>
    <message>
        <source>'%1' is not a valid floating point value</source>
        <translation>'%1' ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>Range...</source>
        <translation>Bereich...</translation>
    </message>
    <message>
        <source>Display format...</source>
        <translation>Anzeigeformat...</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>PDF files</source>
        <translation>PDF-Dateien</translation>
    </message>
    <message>
        <source>There are currently no messages</source>
        <translation>Zurzeit gibt es keine Meldungen</translation>
    </message>
    <message>
        <source>Delete Graph Template</source>
        <translation>Diagrammvorlage löschen</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Save the graph settings as a template</source>
        <translation>Diagrammeinstellungen als Vorlage speichern</translation>
    </message>
    <message>
        <source>Apply Graph Settings</source>
        <translation>Diagrammeinstellungen anwenden</translation>
    </message>
    <message>
        <source>Graph Settings</source>
        <translation>Diagrammeinstellungen</translation>
    </message>
    <message>
        <source>Chart template...</source>
        <translation>Diagrammvorlage...</translation>
    </message>
    <message>
        <source>Delete Object</source>
        <translation>Objekt löschen</translation>
    </message>
    <message>
        <source>Display Standard Typecurves</source>
        <translation>Standardtypkurven anzeigen</translation>
    </message>
    <message>
        <source>Show or hide a set of standard type curves</source>
        <translation>Einen Satz Standardtypkurven zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Discharge rates</source>
        <translation>Förderraten</translation>
    </message>
    <message>
        <source>Water level measurements</source>
        <translation>Wasserstandsmessungen</translation>
    </message>
    <message>
        <source>Analyses</source>
        <translation>Auswertungen</translation>
    </message>
    <message>
        <source>Additional tasks</source>
        <translation>Weitere Aufgaben</translation>
    </message>
    <message>
        <source>Import wells...</source>
        <translation>Brunnen importieren...</translation>
    </message>
    <message>
        <source>Create a Pumping Test</source>
        <translation>Pumpversuch anlegen</translation>
    </message>
    <message>
        <source>Create a Slug Test</source>
        <translation>Slug-Test anlegen</translation>
    </message>
    <message>
        <source>Create a Lugeon Test</source>
        <translation>WD-Test anlegen</translation>
    </message>
    <message>
        <source>Contact Technical Support</source>
        <translation>Technischen Support kontaktieren</translation>
    </message>
    <message>
        <source>Duplicate Lugeon Test</source>
        <translation>WD-Test duplizieren</translation>
    </message>
    <message>
        <source>Duplicates the current Lugeon test and clears data and test section</source>
        <translation>Dupliziert den aktuellen WD-Test und leert Daten und Prüfabschnitt</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Test...</source>
        <translation>Versuch...</translation>
    </message>
    <message>
        <source>Delete Test</source>
        <translation>Versuch löschen</translation>
    </message>
    <message>
        <source> Data</source>
        <translation> Daten</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>Water Levels</source>
        <translation>Wasserstände</translation>
    </message>
    <message>
        <source>Site Plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Add comments...</source>
        <translation>Kommentare hinzufügen...</translation>
    </message>
    <message>
        <source>Pumping Tests</source>
        <translation>Pumpversuche</translation>
    </message>
    <message>
        <source>Slug Tests</source>
        <translation>Slug-Tests</translation>
    </message>
    <message>
        <source> - No Testwell assigned</source>
        <translation> - kein Versuchsbrunnen zugeordnet</translation>
    </message>
    <message>
        <source>- project name not specified -</source>
        <translation>- kein Projektname angegeben -</translation>
    </message>
    <message>
        <source>The file %1 is not found</source>
        <translation>Die Datei %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Create analysis for specific capacity</source>
        <translation>Auswertung der spezifischen Ergiebigkeit anlegen</translation>
    </message>
    <message>
        <source>Create an analysis to determine the well performance characteristics</source>
        <translation>Auswertung der Leistungskennlinie des Brunnens anlegen</translation>
    </message>
    <message>
        <source>Well losses</source>
        <translation>Brunnenverluste</translation>
    </message>
    <message>
        <source>Create analysis to determine linear and non-linear well losses</source>
        <translation>Auswertung der linearen und nichtlinearen Brunnenverluste anlegen</translation>
    </message>
    <message>
        <source>Create Pumping well analysis</source>
        <translation>Auswertung des Förderbrunnens anlegen</translation>
    </message>
    <message>
        <source>%1 - Specific capacity</source>
        <translation>%1 - Spezifische Ergiebigkeit</translation>
    </message>
    <message>
        <source>This analysis method is available for a single pumping well only.</source>
        <translation>Dieses Auswerteverfahren steht nur für einen einzelnen Förderbrunnen zur Verfügung.</translation>
    </message>
    <message>
        <source>%1 - Well losses</source>
        <translation>%1 - Brunnenverluste</translation>
    </message>
    <message>
        <source>All supported file formats (*.XLS;*.XLSX;*.TXT;*:ASC;*:CSV;*:SHP)|*.xls;*.xlsx;*.txt;*.csv;*.asc;*.shp|Excel file (*.XLS)|*.xls|Text file (*.TXT;*:CSV;*.ASC)|*.txt;*.csv;*.asc|Well locations Shape (*.SHP)|*.SHP</source>
        <translation>Alle unterstützten Dateiformate (*.XLS;*.XLSX;*.TXT;*:ASC;*:CSV;*:SHP)|*.xls;*.xlsx;*.txt;*.csv;*.asc;*.shp|Excel-Datei (*.XLS)|*.xls|Textdatei (*.TXT;*:CSV;*.ASC)|*.txt;*.csv;*.asc|Brunnenstandorte Shape (*.SHP)|*.SHP</translation>
    </message>
</context>
<context>
    <name>brv::THelpWindow</name>
    <message>
        <source>Brivanto Help</source>
        <translation>Brivanto-Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>brv::THistoryList</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>brv::TNoDataDlg</name>
    <message>
        <source>No data available</source>
        <translation>Keine Daten vorhanden</translation>
    </message>
    <message>
        <source>&lt;b&gt;Determination of well losses&lt;/b&gt;&lt;br&gt;There is currently no data available to perform that  analysis.&lt;br&gt;Please choose one of the following options:</source>
        <translation>&lt;b&gt;Bestimmung der Brunnenverluste&lt;/b&gt;&lt;br&gt;Zurzeit sind keine Daten für diese Auswertung vorhanden.&lt;br&gt;Bitte wählen Sie eine der folgenden Möglichkeiten:</translation>
    </message>
    <message>
        <source>Enter Discharge - water level data
(step test where steady state is reached in each step)</source>
        <translation>Förderrate-Wasserstand-Daten eingeben
(Stufenversuch mit stationärem Zustand in jeder Stufe)</translation>
    </message>
    <message>
        <source>Extrapolate Discharge - water level data
(from the time-drawdown data of a step test with unsteady flow)</source>
        <translation>Förderrate-Wasserstand-Daten extrapolieren
(aus den Zeit-Absenkung-Daten eines instationären Stufenversuchs)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>brv::TReportPreview</name>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Smaller report font</source>
        <translation>Kleinere Berichtsschrift</translation>
    </message>
    <message>
        <source>Larger report font</source>
        <translation>Größere Berichtsschrift</translation>
    </message>
    <message>
        <source>Layout...</source>
        <translation>Layout...</translation>
    </message>
    <message>
        <source>Page Header...</source>
        <translation>Seitenkopf...</translation>
    </message>
    <message>
        <source>Wells...</source>
        <translation>Brunnen...</translation>
    </message>
    <message>
        <source>Trend Analysis...</source>
        <translation>Trendanalyse...</translation>
    </message>
    <message>
        <source>Barometric effects...</source>
        <translation>Barometrische Effekte...</translation>
    </message>
    <message>
        <source>Analyses Results...</source>
        <translation>Auswerteergebnisse...</translation>
    </message>
    <message>
        <source>Analysis...</source>
        <translation>Auswertung...</translation>
    </message>
    <message>
        <source>Lugeon Tests Summary...</source>
        <translation>Übersicht WD-Tests...</translation>
    </message>
    <message>
        <source>Report Titles</source>
        <translation>Berichtstitel</translation>
    </message>
    <message>
        <source>Water Level Data...</source>
        <translation>Wasserstandsdaten...</translation>
    </message>
    <message>
        <source>Discharge Data...</source>
        <translation>Förderdaten...</translation>
    </message>
</context>
<context>
    <name>brv::TReportTreeWidget</name>
    <message>
        <source>Expand all</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
</context>
<context>
    <name>brv::TStatusAlert</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>brv::TTestPage</name>
    <message>
        <source>Project information</source>
        <translation>Projektangaben</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Project No.</source>
        <translation>Projektnr.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Auftraggeber</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Performed by</source>
        <translation>Durchgeführt von</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>User field</source>
        <translation>Benutzerfeld</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Site Plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Conductivity</source>
        <translation>Durchlässigkeit</translation>
    </message>
    <message>
        <source>2nd column</source>
        <translation>2. Spalte</translation>
    </message>
    <message>
        <source>Convert existing values</source>
        <translation>Vorhandene Werte umrechnen</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Als Standard setzen</translation>
    </message>
    <message>
        <source>Save the current units setting</source>
        <translation>Die aktuellen Einheiten speichern</translation>
    </message>
    <message>
        <source>as default for new tests</source>
        <translation>als Standard für neue Versuche</translation>
    </message>
    <message>
        <source>Aquifer Properties</source>
        <translation>Grundwasserleiter</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Mächtigkeit</translation>
    </message>
    <message>
        <source>Unkown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Confined</source>
        <translation>Gespannt</translation>
    </message>
    <message>
        <source>Unconfined</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Leaky</source>
        <translation>Halbgespannt</translation>
    </message>
    <message>
        <source>Fracture</source>
        <translation>Kluft</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Calculate the barometric efficiency</source>
        <translation>Barometrische Effizienz berechnen</translation>
    </message>
    <message>
        <source>Bar. Eff. (BE)</source>
        <translation>Bar. Eff. (BE)</translation>
    </message>
    <message>
        <source>Lugeon Test</source>
        <translation>WD-Test</translation>
    </message>
    <message>
        <source>Slug Test</source>
        <translation>Slug-Test</translation>
    </message>
    <message>
        <source>Please specify at least one pumping well for the test in the wells grid!</source>
        <translation>Bitte geben Sie in der Brunnentabelle mindestens einen Förderbrunnen für den Versuch an!</translation>
    </message>
    <message>
        <source>Tests which include a horizontal well are possible only with a single pumping well</source>
        <translation>Versuche mit einem Horizontalbrunnen sind nur mit einem einzigen Förderbrunnen möglich</translation>
    </message>
    <message>
        <source>Please set the Test Well for the Slug Test!</source>
        <translation>Bitte legen Sie den Versuchsbrunnen des Slug-Tests fest!</translation>
    </message>
    <message>
        <source>The value for aquifer thickness must be greater than 0. Leave the field blank to continue without a thickness.</source>
        <translation>Die Mächtigkeit des Grundwasserleiters muss größer als 0 sein. Lassen Sie das Feld leer, um ohne Mächtigkeit fortzufahren.</translation>
    </message>
    <message>
        <source>The Barometric Efficiency (BE) is not within the acceptable range of 0.1 to 0.9. Leave the field blank to continue without a BE value.</source>
        <translation>Die barometrische Effizienz (BE) liegt nicht im zulässigen Bereich von 0,1 bis 0,9. Lassen Sie das Feld leer, um ohne BE fortzufahren.</translation>
    </message>
</context>
<context>
    <name>brv::TToolbarCustomizeDlg</name>
    <message>
        <source>Customize Toolbar</source>
        <translation>Symbolleiste anpassen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>(spacer)</source>
        <translation>(Abstand)</translation>
    </message>
</context>
<context>
    <name>brv::TWaterlevelPage</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Autoscale</source>
        <translation>Automatisch skalieren</translation>
    </message>
    <message>
        <source>Reference system for water level data</source>
        <translation>Bezugssystem der Wasserstandsdaten</translation>
    </message>
    <message>
        <source>Time - Water Level (TOC)</source>
        <translation>Zeit - Wasserstand (ROK)</translation>
    </message>
    <message>
        <source>Time - Drawdown</source>
        <translation>Zeit - Absenkung</translation>
    </message>
    <message>
        <source>Time - Water Level (AMSL)</source>
        <translation>Zeit - Wasserstand (m ü. NN)</translation>
    </message>
    <message>
        <source>Time - Water Level (Bench)</source>
        <translation>Zeit - Wasserstand (Festpunkt)</translation>
    </message>
    <message>
        <source>User field</source>
        <translation>Benutzerfeld</translation>
    </message>
    <message>
        <source>distance from the middle of the horizontal well along the length axis</source>
        <translation>Abstand von der Mitte des Horizontalbrunnens entlang der Längsachse</translation>
    </message>
    <message>
        <source>"%1" in row %2, column %3 is not a number; nothing was pasted.</source>
        <translation>"%1" in Zeile %2, Spalte %3 ist keine Zahl; es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>WL at t=0 [%s]</source>
        <translation>WS bei t=0 [%s]</translation>
    </message>
    <message>
        <source>Change in WL [%s]</source>
        <translation>WS-Änderung [%s]</translation>
    </message>
    <message>
        <source>[Warning] - duplicated water level measurement at the same point of time had been ignored by the program.</source>
        <translation>[Warning] - doppelte Wasserstandsmessung zum selben Zeitpunkt wurde vom Programm ignoriert.</translation>
    </message>
    <message>
        <source>Measurement point [%s]</source>
        <translation>Messpunkt [%s]</translation>
    </message>
    <message>
        <source>Static Water Elev [%s]</source>
        <translation>Ruhewasserspiegel NN [%s]</translation>
    </message>
    <message>
        <source>Static WL [%s]</source>
        <translation>Ruhewasserspiegel [%s]</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>Corrected drawdown used in analysis</source>
        <translation>In der Auswertung verwendete korrigierte Absenkung</translation>
    </message>
    <message>
        <source>Click the name to edit the correction, the cross to delete it</source>
        <translation>Namen anklicken, um die Korrektur zu bearbeiten, das Kreuz, um sie zu löschen</translation>
    </message>
    <message>
        <source>Static Water Level</source>
        <translation>Ruhewasserspiegel</translation>
    </message>
    <message>
        <source>Please enter a value for the static water level [%s] first:</source>
        <translation>Bitte geben Sie zuerst einen Wert für den Ruhewasserspiegel [%s] ein:</translation>
    </message>
    <message>
        <source>There is no amsl value for %1. Go to the wells table and enter Elevation (amsl) before switching the coordiante system.</source>
        <translation>Für %1 gibt es keine Höhe über NN. Geben Sie in der Brunnentabelle die Höhe (NN) ein, bevor Sie das Bezugssystem wechseln.</translation>
    </message>
    <message>
        <source>There is no benchmark value for %1. Go to the wells table and enter Benchmark before switching the coordiante system.</source>
        <translation>Für %1 gibt es keinen Festpunktwert. Geben Sie in der Brunnentabelle den Festpunkt ein, bevor Sie das Bezugssystem wechseln.</translation>
    </message>
    <message>
        <source>Draw a rectangle to zoom in</source>
        <translation>Ziehen Sie ein Rechteck zum Vergrößern auf</translation>
    </message>
    <message>
        <source>Press and hold left mouse button to pan</source>
        <translation>Linke Maustaste gedrückt halten zum Verschieben</translation>
    </message>
    <message>
        <source>Click on a data point ot locate it in the table</source>
        <translation>Klicken Sie auf einen Datenpunkt, um ihn in der Tabelle zu finden</translation>
    </message>
</context>
<context>
    <name>brv::TWelcomePage</name>
    <message>
        <source>Welcome to Brivanto</source>
        <translation>Willkommen bei Brivanto</translation>
    </message>
    <message>
        <source>Create a new Brivanto project</source>
        <translation>Neues Brivanto-Projekt anlegen</translation>
    </message>
    <message>
        <source>Start a new project to analyze pumping or slug tests</source>
        <translation>Neues Projekt zur Auswertung von Pump- oder Slug-Tests beginnen</translation>
    </message>
    <message>
        <source>Open other project...</source>
        <translation>Anderes Projekt öffnen...</translation>
    </message>
    <message>
        <source>Browse for a file on your computer</source>
        <translation>Eine Datei auf Ihrem Computer suchen</translation>
    </message>
    <message>
        <source>Website of Brivanto</source>
        <translation>Website von Brivanto</translation>
    </message>
    <message>
        <source>Visit the website of Brivanto in the Internet</source>
        <translation>Die Website von Brivanto im Internet besuchen</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message>
        <source>Example Projects</source>
        <translation>Beispielprojekte</translation>
    </message>
    <message>
        <source>Hide example projects</source>
        <translation>Beispielprojekte ausblenden</translation>
    </message>
    <message>
        <source>Show example projects</source>
        <translation>Beispielprojekte zeigen</translation>
    </message>
</context>
<context>
    <name>brv::TWellsGrid</name>
    <message>
        <source>"%1" cannot be pasted into row %2, column "%3"; nothing was pasted.</source>
        <translation>"%1" kann nicht in Zeile %2, Spalte "%3" eingefügt werden; es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>X [%s]</source>
        <translation>X [%s]</translation>
    </message>
    <message>
        <source>Y [%s]</source>
        <translation>Y [%s]</translation>
    </message>
    <message>
        <source>Elevation (amsl)</source>
        <translation>Höhe (NN)</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Festpunkt</translation>
    </message>
    <message>
        <source>Screen radius [%s]</source>
        <translation>Filterradius [%s]</translation>
    </message>
    <message>
        <source>Screen length [%s]</source>
        <translation>Filterlänge [%s]</translation>
    </message>
    <message>
        <source>Distance Top of Aquifer - Bottom Screen [%s]</source>
        <translation>Abstand Oberkante GWL - Filterunterkante [%s]</translation>
    </message>
    <message>
        <source>Casing radius [%s]</source>
        <translation>Rohrradius [%s]</translation>
    </message>
    <message>
        <source>Borehole radius [%s]</source>
        <translation>Bohrradius [%s]</translation>
    </message>
    <message>
        <source>Gravel Pack Porosity [%]</source>
        <translation>Porosität der Kiesschüttung [%]</translation>
    </message>
    <message>
        <source>Use effective radius</source>
        <translation>Effektiven Radius verwenden</translation>
    </message>
    <message>
        <source>Horizontal well</source>
        <translation>Horizontalbrunnen</translation>
    </message>
    <message>
        <source>for horizontal well only, 0°=North</source>
        <translation>nur für Horizontalbrunnen, 0°=Nord</translation>
    </message>
    <message>
        <source>Dip of borehole, 0°=vertical</source>
        <translation>Neigung der Bohrung, 0°=senkrecht</translation>
    </message>
    <message>
        <source>Click here to add a bore</source>
        <translation>Hier klicken, um eine Bohrung hinzuzufügen</translation>
    </message>
    <message>
        <source>Click here to create a new well</source>
        <translation>Hier klicken, um einen neuen Brunnen anzulegen</translation>
    </message>
    <message>
        <source>Test bore</source>
        <translation>Versuchsbohrung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Distance from Pumping Well</source>
        <translation>Abstand vom Förderbrunnen</translation>
    </message>
    <message>
        <source>Penetration</source>
        <translation>Ausbau</translation>
    </message>
    <message>
        <source>n [%]</source>
        <translation>n [%]</translation>
    </message>
    <message>
        <source>Use r(w)</source>
        <translation>r(w) verwenden</translation>
    </message>
    <message>
        <source>Direction [°]</source>
        <translation>Richtung [°]</translation>
    </message>
    <message>
        <source>Dip [°]</source>
        <translation>Neigung [°]</translation>
    </message>
    <message>
        <source>Deleting well &lt;%1&gt; will also delete its assigned water level measurements. Continue?</source>
        <translation>Beim Löschen des Brunnens &lt;%1&gt; werden auch seine Wasserstandsmessungen gelöscht. Fortfahren?</translation>
    </message>
</context>
<context>
    <name>TDlgImportWells</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>X-Coordinate</source>
        <translation>X-Koordinate</translation>
    </message>
    <message>
        <source>Y-Coordinate</source>
        <translation>Y-Koordinate</translation>
    </message>
    <message>
        <source>Elevation (amsl)</source>
        <translation>Höhe (NN)</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Festpunkt</translation>
    </message>
    <message>
        <source>Screen radius</source>
        <translation>Filterradius</translation>
    </message>
    <message>
        <source>Screen Length</source>
        <translation>Filterlänge</translation>
    </message>
    <message>
        <source>Casing radius</source>
        <translation>Rohrradius</translation>
    </message>
    <message>
        <source>Boring radius</source>
        <translation>Bohrradius</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
    <message>
        <source>Gravel Pack Porosity</source>
        <translation>Porosität der Kiesschüttung</translation>
    </message>
    <message>
        <source>Imported well %d</source>
        <translation>Importierter Brunnen %d</translation>
    </message>
</context>
<context>
    <name>TLoggerImport</name>
    <message>
        <source>%d Data points imported.</source>
        <translation>%d Datenpunkte importiert.</translation>
    </message>
    <message>
        <source>Data points filtered out: %d</source>
        <translation>Ausgefilterte Datenpunkte: %d</translation>
    </message>
    <message>
        <source>Lines with invalid format: %d</source>
        <translation>Zeilen mit ungültigem Format: %d</translation>
    </message>
    <message>
        <source>No line of %1 gave a data point; the list is left as it was.</source>
        <translation>Keine Zeile von %1 ergab einen Datenpunkt; die Liste bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>All supported files (*.txt;*.asc;*.lev;*.mon)|*.TXT;*.ASC;*.LEV;*.MON|Text files (*.txt;*.asc)|*.TXT;*.ASC|Solinst Level Logger (*.lev)|*.LEV|Diver Datalogger, (*.mon)|*.mon</source>
        <translation>Alle unterstützten Dateien (*.txt;*.asc;*.lev;*.mon)|*.TXT;*.ASC;*.LEV;*.MON|Textdateien (*.txt;*.asc)|*.TXT;*.ASC|Solinst Level Logger (*.lev)|*.LEV|Diver Datalogger, (*.mon)|*.mon</translation>
    </message>
    <message>
        <source>TOC</source>
        <translation>ROK</translation>
    </message>
    <message>
        <source>MSNL</source>
        <translation>NN</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Festpunkt</translation>
    </message>
    <message>
        <source>Reading File...</source>
        <translation>Datei wird gelesen...</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>Insert Data point %d of %d</source>
        <translation>Datenpunkt %d von %d wird eingefügt</translation>
    </message>
</context>
<context>
    <name>TWizardDlg</name>
    <message>
        <source>Year Month Day</source>
        <translation>Jahr Monat Tag</translation>
    </message>
    <message>
        <source>Year Day Month</source>
        <translation>Jahr Tag Monat</translation>
    </message>
    <message>
        <source>Day Month Year</source>
        <translation>Tag Monat Jahr</translation>
    </message>
    <message>
        <source>Month Day Year</source>
        <translation>Monat Tag Jahr</translation>
    </message>
    <message>
        <source>Day Year Month</source>
        <translation>Tag Jahr Monat</translation>
    </message>
    <message>
        <source>Month Year Day</source>
        <translation>Monat Jahr Tag</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Click on Column with the %1</source>
        <translation>Klicken Sie auf die Spalte mit: %1</translation>
    </message>
</context>
<context>
    <name>brv::TDlgImportWells</name>
    <message>
        <source>&amp;First row contains headers</source>
        <translation>&amp;Erste Zeile enthält Überschriften</translation>
    </message>
    <message>
        <source>Field mapping</source>
        <translation>Feldzuordnung</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <source>Select &amp;none</source>
        <translation>&amp;Keine auswählen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import Wells</source>
        <translation>Brunnen importieren</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Import wells from %1</source>
        <translation>Brunnen importieren aus %1</translation>
    </message>
    <message>
        <source>Cannot import wells from %1: %2.</source>
        <translation>Brunnen können nicht aus %1 importiert werden: %2.</translation>
    </message>
    <message>
        <source>You have selected duplicate columns for the fields. Please check your mapping settings.</source>
        <translation>Sie haben Spalten mehrfach zugeordnet. Bitte prüfen Sie die Feldzuordnung.</translation>
    </message>
</context>
<context>
    <name>brv::TFormStatus</name>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>brv::TWizardDlg</name>
    <message>
        <source>Load Import Settings</source>
        <translation>Importeinstellungen laden</translation>
    </message>
    <message>
        <source>Delete current selected settings</source>
        <translation>Gewählte Einstellungen löschen</translation>
    </message>
    <message>
        <source>Start Import at row</source>
        <translation>Import beginnen in Zeile</translation>
    </message>
    <message>
        <source>Preview of File %1</source>
        <translation>Vorschau der Datei %1</translation>
    </message>
    <message>
        <source>%1 more lines of the file are not shown here; the import reads them all.</source>
        <translation>%1 weitere Zeilen der Datei sind hier nicht gezeigt; der Import liest sie alle.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>This cell cannot be read in the chosen format.</source>
        <translation>Diese Zelle lässt sich im gewählten Format nicht lesen.</translation>
    </message>
    <message>
        <source>Separators</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>TAB</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Others:</source>
        <translation>Andere:</translation>
    </message>
    <message>
        <source>Treat consecutive delimiters as one</source>
        <translation>Aufeinanderfolgende Trennzeichen als eines behandeln</translation>
    </message>
    <message>
        <source>Click on Column with the DATE</source>
        <translation>Klicken Sie auf die Spalte mit dem DATUM</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Click on Column with the TIME</source>
        <translation>Klicken Sie auf die Spalte mit der ZEIT</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Click on Column with the %1</source>
        <translation>Klicken Sie auf die Spalte mit: %1</translation>
    </message>
    <message>
        <source>Co-ordinate system</source>
        <translation>Bezugssystem</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Time at t=0</source>
        <translation>Zeit bei t=0</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>All Data</source>
        <translation>Alle Daten</translation>
    </message>
    <message>
        <source>By change in time [s]</source>
        <translation>Nach Zeitänderung [s]</translation>
    </message>
    <message>
        <source>By change in %1 [%2]</source>
        <translation>Nach Änderung von %1 [%2]</translation>
    </message>
    <message>
        <source>Save current wizard settings</source>
        <translation>Aktuelle Assistenteneinstellungen speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation>&lt;Keine&gt;</translation>
    </message>
    <message>
        <source>Logger file Wizard - Step %1 of %2</source>
        <translation>Logger-Datei-Assistent - Schritt %1 von %2</translation>
    </message>
    <message>
        <source>Save wizard settings</source>
        <translation>Assistenteneinstellungen speichern</translation>
    </message>
    <message>
        <source>Save current wizard settings as </source>
        <translation>Aktuelle Assistenteneinstellungen speichern als </translation>
    </message>
</context>
</TS>