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
<message><source>Average</source><translation>Mittelwert</translation></message><message><source>Project:</source><translation>Projekt:</translation></message><message><source>Number:</source><translation>Nummer:</translation></message><message><source>Client:</source><translation>Auftraggeber:</translation></message><message><source>Location:</source><translation>Ort:</translation></message><message><source>Test Conducted by:</source><translation>Versuch durchgeführt von:</translation></message><message><source>Test Date:</source><translation>Versuchsdatum:</translation></message><message><source>Aquifer Thickness</source><translation>Mächtigkeit</translation></message><message><source>Analysis Performed by</source><translation>Auswertung durch</translation></message><message><source>Analysis Date</source><translation>Datum der Auswertung</translation></message><message><source>Lithology</source><translation>Lithologie</translation></message><message><source>Scale 1:</source><translation>Maßstab 1:</translation></message><message><source>Map Origin [%s] X: %s   Y: %s</source><translation>Kartenursprung [%s] X: %s   Y: %s</translation></message><message><source>Page %d of %d</source><translation>Seite %d von %d</translation></message><message><source>Pumping Test:</source><translation>Pumpversuch:</translation></message><message><source>Pumping Well:</source><translation>Förderbrunnen:</translation></message><message><source>Slug Test:</source><translation>Slug-Test:</translation></message><message><source>Test Well:</source><translation>Versuchsbrunnen:</translation></message><message><source>Discharge Rate: %g [%s]</source><translation>Förderrate: %g [%s]</translation></message><message><source>Discharge: variable, average rate %.5g [%s]</source><translation>Förderrate: veränderlich, im Mittel %.5g [%s]</translation></message><message><source>Site Plan</source><translation>Lageplan</translation></message><message><source>Name</source><translation>Name</translation></message><message><source>Alt. amsl</source><translation>Höhe NN</translation></message><message><source>Alt. bench</source><translation>Höhe FP</translation></message><message><source>Penetration</source><translation>Ausbau</translation></message><message><source>Scr. r</source><translation>Filter r</translation></message><message><source>Scr. L</source><translation>Filter L</translation></message><message><source>Cas. r</source><translation>Rohr r</translation></message><message><source>Bor. r</source><translation>Bohr. r</translation></message><message><source>full</source><translation>vollkommen</translation></message><message><source>partial</source><translation>unvollkommen</translation></message><message><source>Wells</source><translation>Brunnen</translation></message><message><source>Pumping Test Analysis Report</source><translation>Pumpversuch - Auswertebericht</translation></message><message><source>Slug Test - Analyses Report</source><translation>Slug-Test - Bericht der Auswertungen</translation></message><message><source>Analysis Name</source><translation>Name der Auswertung</translation></message><message><source>Method name</source><translation>Verfahren</translation></message><message><source>Well</source><translation>Brunnen</translation></message><message><source>multiple</source><translation>mehrere</translation></message><message><source>Time</source><translation>Zeit</translation></message><message><source>Drawdown</source><translation>Absenkung</translation></message><message><source>Slug Test Analysis Report</source><translation>Slug-Test - Auswertebericht</translation></message><message><source>Observation Well</source><translation>Beobachtungsbrunnen</translation></message><message><source>Radial Distance to PW [%s]:</source><translation>Abstand zum Förderbrunnen [%s]:</translation></message><message><source>Water level at t=0 [%s]: </source><translation>Wasserstand bei t=0 [%s]: </translation></message><message><source>Water level change at t=0 [%s]: </source><translation>Wasserstandsänderung bei t=0 [%s]: </translation></message><message><source>Static Elev (amsl) [%s]</source><translation>Ruhewasserspiegel (NN) [%s]</translation></message><message><source>Static Elev (bench) [%s]</source><translation>Ruhewasserspiegel (Festpunkt) [%s]</translation></message><message><source>Static Water Level [%s]:</source><translation>Ruhewasserspiegel [%s]:</translation></message><message><source>Discharge</source><translation>Förderrate</translation></message><message><source>Water Level amsl</source><translation>Wasserstand NN</translation></message><message><source>Water Level bench</source><translation>Wasserstand Festpunkt</translation></message><message><source>Water Level</source><translation>Wasserstand</translation></message><message><source>WL Change</source><translation>WS-Änderung</translation></message><message><source>Corrected Drawdown [%s]</source><translation>Korrigierte Absenkung [%s]</translation></message><message><source>Pumping Test - Trend Analysis</source><translation>Pumpversuch - Trendanalyse</translation></message><message><source>Slug Test - Trend Analysis</source><translation>Slug-Test - Trendanalyse</translation></message><message><source>Pumping Test - Barometric Effects</source><translation>Pumpversuch - Barometrische Effekte</translation></message><message><source>Slug Test - Barometric Effects</source><translation>Slug-Test - Barometrische Effekte</translation></message><message><source>Trend coefficient: %10.3g [%s]</source><translation>Trendkoeffizient: %10.3g [%s]</translation></message><message><source>Begin of measurements: %s</source><translation>Beginn der Messungen: %s</translation></message><message><source>Barometric Efficiency (BE): %f</source><translation>Barometrische Effizienz (BE): %f</translation></message><message><source>Measured at</source><translation>Gemessen an</translation></message><message><source>Atmospheric Pressure</source><translation>Luftdruck</translation></message><message><source>Lugeon Test Analysis Report</source><translation>WD-Test - Auswertebericht</translation></message><message><source>Lugeon Test</source><translation>WD-Test</translation></message><message><source>Tested bore:</source><translation>Versuchsbohrung:</translation></message><message><source>Top of Test Interval: %s %s</source><translation>Oberkante des Prüfabschnitts: %s %s</translation></message><message><source>Bottom of Test Interval: %s %s</source><translation>Unterkante des Prüfabschnitts: %s %s</translation></message><message><source>Length of Test Interval: %s %s</source><translation>Länge des Prüfabschnitts: %s %s</translation></message><message><source>Gauge Position: %s %s</source><translation>Lage des Manometers: %s %s</translation></message><message><source>Depth to Groundwater: %s %s</source><translation>Tiefe bis zum Grundwasser: %s %s</translation></message><message><source>Radius of Test Section: %s %s</source><translation>Radius des Prüfabschnitts: %s %s</translation></message><message><source>Dip of bore: %s° from vertical</source><translation>Neigung der Bohrung: %s° gegen die Senkrechte</translation></message><message><source>Vertical Top of Test Interval: %s %s</source><translation>Lotrechte Oberkante des Prüfabschnitts: %s %s</translation></message><message><source>Vertical Bottom of Test Interval: %s %s</source><translation>Lotrechte Unterkante des Prüfabschnitts: %s %s</translation></message><message><source>Lugeon Test Summary - </source><translation>WD-Tests - Übersicht - </translation></message><message><source>Test Interval</source><translation>Prüfabschnitt</translation></message><message><source>Top</source><translation>Oberkante</translation></message><message><source>Bottom</source><translation>Unterkante</translation></message><message><source>Graphs</source><translation>Diagramme</translation></message><message><source>Result</source><translation>Ergebnis</translation></message></context>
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
    <name>brv::TColumnsReportLayoutDlg</name>
    <message>
        <source>consecutive number</source>
        <translation>laufende Nummer</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>altitude (amsl)</source>
        <translation>Höhe (NN)</translation>
    </message>
    <message>
        <source>altitude (benchmark)</source>
        <translation>Höhe (Festpunkt)</translation>
    </message>
    <message>
        <source>penetration</source>
        <translation>Ausbau</translation>
    </message>
    <message>
        <source>screen radius</source>
        <translation>Filterradius</translation>
    </message>
    <message>
        <source>screen length</source>
        <translation>Filterlänge</translation>
    </message>
    <message>
        <source>casing radius</source>
        <translation>Rohrradius</translation>
    </message>
    <message>
        <source>boring radius</source>
        <translation>Bohrradius</translation>
    </message>
    <message>
        <source>bottom of casing - top of aquifer</source>
        <translation>Rohrunterkante - Oberkante Grundwasserleiter</translation>
    </message>
    <message>
        <source>Consecutive number</source>
        <translation>Laufende Nummer</translation>
    </message>
    <message>
        <source>Analysis Name</source>
        <translation>Name der Auswertung</translation>
    </message>
    <message>
        <source>Analysis Performed by</source>
        <translation>Auswertung durch</translation>
    </message>
    <message>
        <source>Analysis Date</source>
        <translation>Datum der Auswertung</translation>
    </message>
    <message>
        <source>Method name</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Wells report settings</source>
        <translation>Einstellungen des Brunnenberichts</translation>
    </message>
    <message>
        <source>Customize the wells report layout</source>
        <translation>Layout des Brunnenberichts anpassen</translation>
    </message>
    <message>
        <source>Print well image with legend</source>
        <translation>Brunnenbild mit Legende drucken</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Analysis report settings</source>
        <translation>Einstellungen des Auswerteberichts</translation>
    </message>
    <message>
        <source>Print radius as radial distance for pumping well</source>
        <translation>Radius als Abstand des Förderbrunnens drucken</translation>
    </message>
    <message>
        <source>Hide storativity for pumping well</source>
        <translation>Speicherkoeffizient des Förderbrunnens ausblenden</translation>
    </message>
    <message>
        <source>Lugeon Tests Summary Report</source>
        <translation>Übersichtsbericht WD-Tests</translation>
    </message>
    <message>
        <source>Lugeons</source>
        <translation>Lugeon-Werte</translation>
    </message>
    <message>
        <source>Flow vs. Pressure</source>
        <translation>Durchfluss - Druck</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>&lt;a href="restore"&gt;Restore factory settings&lt;/a&gt;</source>
        <translation>&lt;a href="restore"&gt;Werkseinstellungen wiederherstellen&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Column widths</source>
        <translation>Spaltenbreiten</translation>
    </message>
    <message>
        <source>Test Interval</source>
        <translation>Prüfabschnitt</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Row height</source>
        <translation>Zeilenhöhe</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Trend Analysis Report</source>
        <translation>Bericht Trendanalyse</translation>
    </message>
    <message>
        <source>Customize the Trend Analysis report layout</source>
        <translation>Layout des Trendanalyseberichts anpassen</translation>
    </message>
    <message>
        <source>Print t-Test results</source>
        <translation>Ergebnisse des t-Tests drucken</translation>
    </message>
    <message>
        <source>Print diagram</source>
        <translation>Diagramm drucken</translation>
    </message>
    <message>
        <source>Data columns</source>
        <translation>Datenspalten</translation>
    </message>
    <message>
        <source>Analyses Results Report</source>
        <translation>Bericht Auswerteergebnisse</translation>
    </message>
    <message>
        <source>Customize the analyses report layout</source>
        <translation>Layout des Auswerteberichts anpassen</translation>
    </message>
    <message>
        <source>Print average value</source>
        <translation>Mittelwert drucken</translation>
    </message>
    <message>
        <source>Barometric Effects Report</source>
        <translation>Bericht barometrische Effekte</translation>
    </message>
    <message>
        <source>Customize the Barometric Effects report layout</source>
        <translation>Layout des Berichts barometrische Effekte anpassen</translation>
    </message>
</context>
<context>
    <name>brv::TDataGrid</name>
    <message>
        <source>"%1" in row %2, column %3 is not a number; nothing was pasted.</source>
        <translation>"%1" in Zeile %2, Spalte %3 ist keine Zahl; es wurde nichts eingefügt.</translation>
    </message>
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
    <name>brv::TDlgDisplayMask</name>
    <message>
        <source>Edit value format</source>
        <translation>Werteformat bearbeiten</translation>
    </message>
    <message>
        <source>Value format</source>
        <translation>Werteformat</translation>
    </message>
    <message>
        <source>Build a format:</source>
        <translation>Format aufbauen:</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Dezimalstellen</translation>
    </message>
    <message>
        <source>Scientific</source>
        <translation>Wissenschaftlich</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numerisch</translation>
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
        <source>Example display: </source>
        <translation>Beispielanzeige: </translation>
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
        <translation>Brunnen aus %1 importieren</translation>
    </message>
    <message>
        <source>Cannot import wells from %1: %2.</source>
        <translation>Brunnen aus %1 können nicht importiert werden: %2.</translation>
    </message>
    <message>
        <source>You have selected duplicate columns for the fields. Please check your mapping settings.</source>
        <translation>Sie haben für die Felder doppelte Spalten gewählt. Bitte prüfen Sie die Zuordnung.</translation>
    </message>
</context>
<context>
    <name>brv::TDlgNoFit</name>
    <message>
        <source>'%1' is not a valid floating point value</source>
        <translation>'%1' ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>Data fit</source>
        <translation>Datenanpassung</translation>
    </message>
    <message>
        <source>Change the start parameters</source>
        <translation>Startparameter ändern</translation>
    </message>
    <message>
        <source>Lock one or more parameters</source>
        <translation>Einen oder mehrere Parameter sperren</translation>
    </message>
    <message>
        <source>Increase the number of iterations</source>
        <translation>Zahl der Iterationen erhöhen</translation>
    </message>
    <message>
        <source>New number of iterations</source>
        <translation>Neue Zahl der Iterationen</translation>
    </message>
    <message>
        <source>Increase the tolerance</source>
        <translation>Toleranz erhöhen</translation>
    </message>
    <message>
        <source>New tolerance</source>
        <translation>Neue Toleranz</translation>
    </message>
    <message>
        <source>Inappropriate Solution Method</source>
        <translation>Ungeeignetes Lösungsverfahren</translation>
    </message>
    <message>
        <source>Please verify that your data set meets the assumptions of the selected solution method. Check the curve characteristics in the Diagnostic Graph, and if  necessary, select a different solution and fit again.</source>
        <translation>Bitte prüfen Sie, ob Ihre Daten die Annahmen des gewählten Lösungsverfahrens erfüllen. Prüfen Sie den Kurvenverlauf im Diagnosediagramm und wählen Sie gegebenenfalls ein anderes Verfahren und passen erneut an.</translation>
    </message>
    <message>
        <source>Fit again</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Show this window if fit is not successful</source>
        <translation>Dieses Fenster zeigen, wenn die Anpassung misslingt</translation>
    </message>
    <message>
        <source>Start value of &lt;b&gt;%s&lt;/b&gt; is </source>
        <translation>Startwert von &lt;b&gt;%s&lt;/b&gt; ist </translation>
    </message>
    <message>
        <source>&lt;A href="Change%s"&gt;Change value&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;</source>
        <translation>&lt;A href="Change%s"&gt;Wert ändern&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source> is locked. &lt;A href="Unlock%s"&gt;Unlock it now&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;</source>
        <translation> ist gesperrt. &lt;A href="Unlock%s"&gt;Jetzt entsperren&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source> is unlocked. &lt;A href="Lock%s"&gt;Lock it now&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;</source>
        <translation> ist nicht gesperrt. &lt;A href="Lock%s"&gt;Jetzt sperren&lt;/A&gt;&lt;BR&gt;&lt;BR&gt;</translation>
    </message>
    <message>
        <source>The automatic fit for &lt;B&gt;%s&lt;/B&gt; was&lt;B&gt; not successful&lt;/B&gt;. This can have different reasons.&lt;BR&gt;&lt;BR&gt;Try one or more of the following options:</source>
        <translation>Die automatische Anpassung für &lt;B&gt;%s&lt;/B&gt; war&lt;B&gt; nicht erfolgreich&lt;/B&gt;. Das kann verschiedene Gründe haben.&lt;BR&gt;&lt;BR&gt;Versuchen Sie eine oder mehrere der folgenden Möglichkeiten:</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Neuer Wert</translation>
    </message>
    <message>
        <source>'%1' is not a valid number of iterations</source>
        <translation>'%1' ist keine gültige Zahl von Iterationen</translation>
    </message>
    <message>
        <source>The current maximum number of iterations is %d.</source>
        <translation>Die aktuelle Höchstzahl der Iterationen ist %d.</translation>
    </message>
    <message>
        <source>The current tolerance is </source>
        <translation>Die aktuelle Toleranz ist </translation>
    </message>
</context>
<context>
    <name>brv::TDlgOptions</name>
    <message>
        <source>Well #</source>
        <translation>Brunnen Nr.</translation>
    </message>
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
        <source>Load display settings on switching to</source>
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
        <source>%1: the value must be greater than 0.</source>
        <translation>%1: Der Wert muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>%1: the value must be greater than 0 and less than 100.</source>
        <translation>%1: Der Wert muss größer als 0 und kleiner als 100 sein.</translation>
    </message>
</context>
<context>
    <name>brv::TDlgParamRange</name>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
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
        <source>The minimum must be smaller than the maximum.</source>
        <translation>Das Minimum muss kleiner als das Maximum sein.</translation>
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
    <name>brv::TDlgTypeCurveProperties</name>
    <message>
        <source>Type curve properties</source>
        <translation>Eigenschaften der Typkurve</translation>
    </message>
    <message>
        <source>Select a model function:</source>
        <translation>Modellfunktion wählen:</translation>
    </message>
    <message>
        <source>Set the dimensionless curve parameters:</source>
        <translation>Dimensionslose Kurvenparameter setzen:</translation>
    </message>
    <message>
        <source>Curve Appearance</source>
        <translation>Aussehen der Kurve</translation>
    </message>
    <message>
        <source>above curve</source>
        <translation>über der Kurve</translation>
    </message>
    <message>
        <source>on curve</source>
        <translation>auf der Kurve</translation>
    </message>
    <message>
        <source>below curve</source>
        <translation>unter der Kurve</translation>
    </message>
    <message>
        <source>solid</source>
        <translation>durchgezogen</translation>
    </message>
    <message>
        <source>dashed</source>
        <translation>gestrichelt</translation>
    </message>
    <message>
        <source>dotted</source>
        <translation>gepunktet</translation>
    </message>
    <message>
        <source>dash-dot</source>
        <translation>Strich-Punkt</translation>
    </message>
    <message>
        <source>dash-dot-dot</source>
        <translation>Strich-Punkt-Punkt</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Horz. Position (tD)</source>
        <translation>Horiz. Position (tD)</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>Vertikale Position</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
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
        <source>No model selected</source>
        <translation>Kein Modell gewählt</translation>
    </message>
    <message>
        <source>There are no dimensionless parameters for that model</source>
        <translation>Dieses Modell hat keine dimensionslosen Parameter</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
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
        <source> to save the file in the new file format and override  the existing file. Press </source>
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
    <name>brv::TFitSettingsDlg</name>
    <message>
        <source>Fit settings</source>
        <translation>Anpassungseinstellungen</translation>
    </message>
    <message>
        <source>Maximum number of iterations</source>
        <translation>Höchstzahl der Iterationen</translation>
    </message>
    <message>
        <source>Error tolerance</source>
        <translation>Fehlertoleranz</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>unbounded</source>
        <translation>unbegrenzt</translation>
    </message>
    <message>
        <source>Min: %1   Max: %2</source>
        <translation>Min: %1   Max: %2</translation>
    </message>
</context>
<context>
    <name>brv::TFormFitData</name>
    <message>
        <source>Fitting...</source>
        <translation>Anpassung läuft...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Iteration %d</source>
        <translation>Iteration %d</translation>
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
        <source>Brivanto File|*.BRV</source>
        <translation>Brivanto-Datei|*.BRV</translation>
    </message>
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
        <translation>Lagekarte</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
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
        <source>No program to show PDF files was found. The manual is the file
%1</source>
        <translation>Es wurde kein Programm zum Anzeigen von PDF-Dateien gefunden. Das Handbuch ist die Datei
%1</translation>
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
        <source>All supported file formats (*.XLS;*.XLSX;*.TXT;*:ASC;*:CSV;*:SHP)|*.xls;*.xlsx;*.txt;*.csv;*.asc;*.shp|Excel file (*.XLS)|*.xls|Text file (*.TXT;*:CSV;*.ASC)|*.txt;*.csv;*.asc|Well locations Shape (*.SHP)|*.SHP</source>
        <translation>Alle unterstützten Dateiformate (*.XLS;*.XLSX;*.TXT;*:ASC;*:CSV;*:SHP)|*.xls;*.xlsx;*.txt;*.csv;*.asc;*.shp|Excel-Datei (*.XLS)|*.xls|Textdatei (*.TXT;*:CSV;*.ASC)|*.txt;*.csv;*.asc|Brunnenstandorte Shape (*.SHP)|*.SHP</translation>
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
        <source>Fully</source>
        <translation>Vollkommen</translation>
    </message>
    <message>
        <source>Partially</source>
        <translation>Unvollkommen</translation>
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
        <translation>Förderleistung</translation>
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
        <translation>Wird gedruckt...</translation>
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
        <translation>Brunnen aus Datei importieren...</translation>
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
<message><source>Map properties</source><translation>Karteneigenschaften</translation></message><message><source>Scale 1:</source><translation>Maßstab 1:</translation></message><message><source>x-Minimum [m]</source><translation>x-Minimum [m]</translation></message><message><source>x-Maximum [m]</source><translation>x-Maximum [m]</translation></message><message><source>y-Minimum [m]</source><translation>y-Minimum [m]</translation></message><message><source>y-Maximum [m]</source><translation>y-Maximum [m]</translation></message><message><source>Map Image</source><translation>Kartenbild</translation></message><message><source>Font</source><translation>Schrift</translation></message><message><source>Delete Background</source><translation>Hintergrund löschen</translation></message><message><source>Symbol size</source><translation>Symbolgröße</translation></message><message><source>Symbol Color</source><translation>Symbolfarbe</translation></message><message><source>Georeference</source><translation>Georeferenz</translation></message><message><source>Contour lines</source><translation>Isolinien</translation></message><message><source>Color shading</source><translation>Farbflächen</translation></message><message><source>Data Series...</source><translation>Datenreihen...</translation></message><message><source>Contour settings...</source><translation>Isolinieneinstellungen...</translation></message><message><source>Axis Labels</source><translation>Achsenbeschriftung</translation></message><message><source>Export Grid...</source><translation>Raster exportieren...</translation></message><message><source>No Map image loaded yet. Do you want to open a Map image file now?</source><translation>Es ist noch kein Kartenbild geladen. Wollen Sie jetzt eine Kartenbilddatei öffnen?</translation></message><message><source>Delete the map graphic?</source><translation>Die Kartengrafik löschen?</translation></message><message><source>The map of %1 x %2 pixels is too large for a bitmap.</source><translation>Die Karte mit %1 x %2 Pixeln ist für eine Bitmap zu groß.</translation></message><message><source>Save Map</source><translation>Karte speichern</translation></message><message><source>"%1" was not saved: the map is saved as a bitmap (*.bmp) or as a shapefile (*.shp).</source><translation>"%1" wurde nicht gespeichert: Die Karte wird als Bitmap (*.bmp) oder als Shapefile (*.shp) gespeichert.</translation></message><message><source>The map could not be saved as "%1".</source><translation>Die Karte konnte nicht als "%1" gespeichert werden.</translation></message><message><source>Export Grid</source><translation>Raster exportieren</translation></message></context>
<context>
    <name>brv::TFormScatterPlot</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Scatter diagram</source>
        <translation>Streudiagramm</translation>
    </message>
</context>
<context>
    <name>brv::TFormStats</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No default printer</source>
        <translation>Kein Standarddrucker</translation>
    </message>
</context>
<context>
    <name>brv::TFormStatus</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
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
    <name>brv::TLoggerImport</name>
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
        <source>Aquifer Properties</source>
        <translation>Grundwasserleiter</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Mächtigkeit</translation>
    </message>
    <message>
        <source>Unknown</source>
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
        <source>User field</source>
        <translation>Benutzerfeld</translation>
    </message>
    <message>
        <source>distance from the middle of the horizontal well along the length axis</source>
        <translation>Abstand von der Mitte des Horizontalbrunnens entlang der Längsachse</translation>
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
        <source>Water level change at t=0 [%s]</source>
        <translation>WS-Änderung bei t=0 [%s]</translation>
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
        <source>Delete the Data Correction %s?</source>
        <translation>Die Datenkorrektur %s löschen?</translation>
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
        <source>There is no amsl value for %1. Go to the wells table and enter Elevation (amsl) before switching the coordinate system.</source>
        <translation>Für %1 gibt es keine Höhe über NN. Geben Sie in der Brunnentabelle die Höhe (NN) ein, bevor Sie das Bezugssystem wechseln.</translation>
    </message>
    <message>
        <source>There is no benchmark value for %1. Go to the wells table and enter Benchmark before switching the coordinate system.</source>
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
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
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
    <name>brv::TWizardDlg</name>
    <message>
        <source>Click on Column with the %1</source>
        <translation>Klicken Sie auf die Spalte mit %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>This cell cannot be read in the chosen format.</source>
        <translation>Diese Zelle kann im gewählten Format nicht gelesen werden.</translation>
    </message>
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
        <source>Separators</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>TAB</source>
        <translation>TAB</translation>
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
        <translation>Klicken Sie auf die Spalte mit der UHRZEIT</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Dezimaltrennzeichen</translation>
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
        <translation>Importieren</translation>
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
        <translation>Assistent für Loggerdateien - Schritt %1 von %2</translation>
    </message>
    <message>
        <source>By change in %1 [%2]</source>
        <translation>Nach Änderung von %1 [%2]</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 more lines of the file are not shown here; the import reads them all.</source>
        <translation>Weitere %1 Zeilen der Datei werden hier nicht gezeigt; der Import liest sie alle.</translation>
    </message>
    <message>
        <source>Preview of File %1</source>
        <translation>Vorschau der Datei %1</translation>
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
<context>
    <name>UiService</name>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
<message><source>Warning</source><translation>Warnung</translation></message><message><source>Error</source><translation>Fehler</translation></message><message><source>Information</source><translation>Information</translation></message><message><source>Confirm</source><translation>Bestätigung</translation></message></context>
<context>
    <name>brv::TFormStats</name>
    <message>
        <source>&lt;b&gt;Statistics of the Fit&lt;/b&gt;&lt;hr&gt;This report shows the quality of the current fit.&lt;br&gt;You can &lt;a href="savedata"&gt;save it as a file&lt;/a&gt; or &lt;a href="printdata"&gt;print it to the default printer&lt;/a&gt;.&lt;br&gt;&lt;br&gt;All data points are given in SECONDS and  METERS.&lt;br&gt;The drawdown s given in the second column is the drawdown after all data corrections (if any) have been applied.&lt;br&gt;In case of a  recovery analysis the time column displays the AGARWAL equivalent time.</source>
        <translation>&lt;b&gt;Statistik der Anpassung&lt;/b&gt;&lt;hr&gt;Dieser Bericht zeigt die Güte der aktuellen Anpassung.&lt;br&gt;Sie können ihn &lt;a href="savedata"&gt;als Datei speichern&lt;/a&gt; oder &lt;a href="printdata"&gt;auf dem Standarddrucker drucken&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Alle Datenpunkte sind in SEKUNDEN und  METERN angegeben.&lt;br&gt;Die Absenkung s in der zweiten Spalte ist die Absenkung nach allen Datenkorrekturen (falls vorhanden).&lt;br&gt;Bei einer  Wiederanstiegsauswertung zeigt die Zeitspalte die äquivalente Zeit nach AGARWAL.</translation>
    </message>
</context>
<context>
    <name>brv::TLugeonPage</name>
    <message>
        <source>Laminar</source>
        <translation>Laminar</translation>
    </message>
    <message>
        <source>Turbulent</source>
        <translation>Turbulent</translation>
    </message>
    <message>
        <source>Dilation</source>
        <translation>Aufweitung</translation>
    </message>
    <message>
        <source>Wash-out</source>
        <translation>Auswaschung</translation>
    </message>
    <message>
        <source>Void Filling</source>
        <translation>Hohlraumfüllung</translation>
    </message>
<message><source>Geometry</source><translation>Geometrie</translation></message><message><source>Top of Test Interval
(below datum)</source><translation>Oberkante des Prüfabschnitts
(unter Bezugsniveau)</translation></message><message><source>Bottom of Test Interval
(below datum)</source><translation>Unterkante des Prüfabschnitts
(unter Bezugsniveau)</translation></message><message><source>Depth to Groundwater
(below datum)</source><translation>Tiefe bis zum Grundwasser
(unter Bezugsniveau)</translation></message><message><source>Pressure reading:</source><translation>Druckmessung:</translation></message><message><source>Surface Gauge</source><translation>Manometer an der Oberfläche</translation></message><message><source>Pressure is measured on surface</source><translation>Der Druck wird an der Oberfläche gemessen</translation></message><message><source>Borehole Transducer</source><translation>Drucksensor im Bohrloch</translation></message><message><source>Pressure is measured in the borehole</source><translation>Der Druck wird im Bohrloch gemessen</translation></message><message><source>Use Borehole Radius</source><translation>Bohrradius verwenden</translation></message><message><source>use the B value from the table below</source><translation>den B-Wert aus der Tabelle unten verwenden</translation></message><message><source>Use Test Interval Length</source><translation>Länge des Prüfabschnitts verwenden</translation></message><message><source>use test section length as radius of influence</source><translation>Länge des Prüfabschnitts als Reichweite verwenden</translation></message><message><source>Value</source><translation>Wert</translation></message><message><source>Flow meter type</source><translation>Art des Durchflussmessers</translation></message><message><source>Volume</source><translation>Volumen</translation></message><message><source>Flux</source><translation>Durchfluss</translation></message><message><source>Lithology</source><translation>Lithologie</translation></message><message><source>Top [%s]</source><translation>Oben [%s]</translation></message><message><source>Bottom [%s]</source><translation>Unten [%s]</translation></message><message><source>Depth to GW [%s]</source><translation>Flurabstand [%s]</translation></message><message><source>Radius of Test Section [%s]</source><translation>Radius des Prüfabschnitts [%s]</translation></message><message><source>Radius of Influence [%s]</source><translation>Reichweite [%s]</translation></message><message><source>Test Interval Length [%s]: %s</source><translation>Länge des Prüfabschnitts [%s]: %s</translation></message><message><source>Gauge Position [%s]</source><translation>Lage des Manometers [%s]</translation></message><message><source># of pressure steps</source><translation>Anzahl der Druckstufen</translation></message><message><source># of flow readings</source><translation>Anzahl der Zählerstände</translation></message><message><source>Analysis performed by</source><translation>Auswertung durch</translation></message><message><source>Analysis Date</source><translation>Datum der Auswertung</translation></message><message><source>Digits</source><translation>Stellen</translation></message><message><source>scientific format</source><translation>wissenschaftliches Format</translation></message><message><source>Pressure</source><translation>Druck</translation></message><message><source>Dimensions</source><translation>Abmessungen</translation></message><message><source>Lugeon</source><translation>Lugeon</translation></message><message><source>Conductivity</source><translation>Durchlässigkeit</translation></message><message><source>Conductivity 2nd column</source><translation>Durchlässigkeit 2. Spalte</translation></message><message><source>Lugeon diagram</source><translation>Lugeon-Diagramm</translation></message><message><source>Flow vs. Pressure diagram</source><translation>Durchfluss-Druck-Diagramm</translation></message><message><source>Pressure diagram</source><translation>Druckdiagramm</translation></message><message><source>Test result interpretation</source><translation>Deutung des Versuchsergebnisses</translation></message><message><source>Close</source><translation>Schließen</translation></message><message><source>Discharge</source><translation>Förderrate</translation></message><message><source>Step</source><translation>Stufe</translation></message><message><source>Gauge Pressure [%s]</source><translation>Manometerdruck [%s]</translation></message><message><source>Flow Meter Readings [%s]</source><translation>Zählerstände [%s]</translation></message><message><source>Average Flow Rate [%s]</source><translation>Mittlere Durchflussrate [%s]</translation></message><message><source>Average Flow Rate [%s/min]</source><translation>Mittlere Durchflussrate [%s/min]</translation></message><message><source>Hydraulic Conductivity</source><translation>Hydraulische Durchlässigkeit</translation></message><message><source>Average</source><translation>Mittelwert</translation></message><message><source>Step %s has no Lugeon value and no conductivity: its pressure at the test section, %s %s, is not above zero.</source><translation>Stufe %s hat keinen Lugeon-Wert und keine Durchlässigkeit: Ihr Druck im Prüfabschnitt, %s %s, ist nicht größer als null.</translation></message><message><source>Steps %s have no Lugeon value and no conductivity: their pressure at the test section is not above zero.</source><translation>Die Stufen %s haben keinen Lugeon-Wert und keine Durchlässigkeit: Ihr Druck im Prüfabschnitt ist nicht größer als null.</translation></message></context>
<context><name>FitConstants</name><message><source>%1: the value must be a whole number from %2 to %3.</source><translation>%1: Der Wert muss eine ganze Zahl von %2 bis %3 sein.</translation></message><message><source>%1: the value must be greater than 0.</source><translation>%1: Der Wert muss größer als 0 sein.</translation></message><message><source>%1: "%2" is not a valid number.</source><translation>%1: "%2" ist keine gültige Zahl.</translation></message></context><context><name>brv::TMethod</name><message><source>Typical range 10-100000. Well bore storage coefficient</source><translation>Üblicher Bereich 10-100000. Brunnenspeicherkoeffizient</translation></message><message><source>Transmissivity</source><translation>Transmissivität</translation></message><message><source>Storage coefficient</source><translation>Speicherkoeffizient</translation></message><message><source>Ratio K(v)/K(h)</source><translation>Verhältnis K(v)/K(h)</translation></message><message><source>P</source><translation>P</translation></message><message><source>Hydr. resistance</source><translation>Hydraulischer Widerstand</translation></message><message><source>Specific Yield</source><translation>Entwässerbarer Porenanteil</translation></message><message><source>Ratio Sy/S</source><translation>Verhältnis Sy/S</translation></message><message><source>Well-bore storage coefficient</source><translation>Brunnenspeicherkoeffizient</translation></message><message><source>Sigma</source><translation>Sigma</translation></message><message><source>Hydraulic Conductivity</source><translation>Durchlässigkeitsbeiwert</translation></message><message><source>Theis</source><translation>Theis</translation></message><message><source>Hantush</source><translation>Hantush</translation></message><message><source>Theis with Jacob Correction</source><translation>Theis mit Jacob-Korrektur</translation></message><message><source>Neuman</source><translation>Neuman</translation></message><message><source>Papadopulos &amp;&amp; Cooper</source><translation>Papadopulos &amp;&amp; Cooper</translation></message><message><source>Double Porosity</source><translation>Doppelporosität</translation></message><message><source>Lambda</source><translation>Lambda</translation></message><message><source>Boulton</source><translation>Boulton</translation></message><message><source>Drainage factor</source><translation>Drainagefaktor</translation></message><message><source>Moench Fracture Flow</source><translation>Moench Kluftströmung</translation></message><message><source>Hantush with Storage</source><translation>Hantush mit Speicherung</translation></message><message><source>Storage coefficient of the aquitard</source><translation>Speicherkoeffizient des Geringleiters</translation></message><message><source>Agarwal skin</source><translation>Agarwal Skin</translation></message><message><source>Skin factor</source><translation>Skin-Faktor</translation></message><message><source>Cooper-Bredehoeft-Papadopulos</source><translation>Cooper-Bredehoeft-Papadopulos</translation></message><message><source>Hvorslev</source><translation>Hvorslev</translation></message><message><source>Bouwer &amp;&amp; Rice</source><translation>Bouwer &amp;&amp; Rice</translation></message><message><source>Butler High-K</source><translation>Butler High-K</translation></message><message><source>Cooper &amp;&amp; Jacob I</source><translation>Cooper &amp;&amp; Jacob I</translation></message><message><source>Cooper &amp;&amp; Jacob II</source><translation>Cooper &amp;&amp; Jacob II</translation></message><message><source>Cooper &amp;&amp; Jacob III</source><translation>Cooper &amp;&amp; Jacob III</translation></message><message><source>Theis Recovery</source><translation>Theis Wiederanstieg</translation></message><message><source>Leakage factor r/L. Typical range 0.001-2. If L becomes smaller, it approximates the THEIS function.</source><translation>Leakage-Faktor r/L. Üblicher Bereich 0,001-2. Wird L kleiner, nähert sich die Funktion der THEIS-Funktion.</translation></message><message><source>Ratio of S/Sy, typical range 0.1-0.0001</source><translation>Verhältnis S/Sy, üblicher Bereich 0,1-0,0001</translation></message><message><source>Ratio S(Matrix)/S(Fissures), must be &gt;1</source><translation>Verhältnis S(Matrix)/S(Klüfte), muss &gt;1 sein</translation></message><message><source>Interporosity flow coefficient, typical range 0.0001-5</source><translation>Koeffizient des Austauschs zwischen den Porositäten, üblicher Bereich 0,0001-5</translation></message><message><source>Empirical coefficient, set it at 1E9 for instant release of water from aquitard.</source><translation>Empirischer Koeffizient, 1E9 für sofortige Wasserabgabe aus dem Geringleiter.</translation></message><message><source>Typical range 0.001-6</source><translation>Üblicher Bereich 0,001-6</translation></message><message><source>Bottom of OW Well, use 0 for fully penetrating</source><translation>Unterkante des Beobachtungsbrunnens, 0 für vollkommenen Ausbau</translation></message><message><source>Top of OW Well, use 1 for fully penetrating</source><translation>Oberkante des Beobachtungsbrunnens, 1 für vollkommenen Ausbau</translation></message><message><source>Distance Static WL-Top of Screen for the PW, use 0 for fully penetrating</source><translation>Abstand Ruhewasserspiegel - Filteroberkante im Förderbrunnen, 0 für vollkommenen Ausbau</translation></message><message><source>Screen length of PW, use 1 for fully penetrating</source><translation>Filterlänge des Förderbrunnens, 1 für vollkommenen Ausbau</translation></message><message><source>φ, typical range between 0.01 and 3</source><translation>φ, üblicher Bereich zwischen 0,01 und 3</translation></message><message><source>Dimensionless Fracture Skin</source><translation>Dimensionsloser Kluft-Skin</translation></message><message><source>Dimensionless Distance r/rw (&gt;=1)</source><translation>Dimensionsloser Abstand r/rw (&gt;=1)</translation></message><message><source>Beta controls the storage properties of the aquitard, typical range 0.01 - 10</source><translation>Beta bestimmt die Speichereigenschaften des Geringleiters, üblicher Bereich 0,01 - 10</translation></message></context><context><name>brv::TFrameParam</name><message><source>lock parameter, so it will not be modified on automatic fit</source><translation>Parameter sperren, damit die automatische Anpassung ihn nicht ändert</translation></message><message><source>Edit range...</source><translation>Bereich bearbeiten...</translation></message><message><source>Value format...</source><translation>Werteformat...</translation></message></context><context><name>MapImage</name><message><source>the file is no TIFF image, or its header is damaged</source><translation>die Datei ist kein TIFF-Bild, oder ihr Kopf ist beschädigt</translation></message><message><source>the byte count of tile %1 of %2 is smaller than its pixels</source><translation>die Bytezahl der Kachel %1 von %2 ist kleiner als ihre Pixel</translation></message><message><source>the byte count of strip %1 of %2 is smaller than its pixels</source><translation>die Bytezahl des Streifens %1 von %2 ist kleiner als seine Pixel</translation></message><message><source>its compression (scheme %1) cannot be decoded</source><translation>seine Kompression (Verfahren %1) kann nicht dekodiert werden</translation></message><message><source>its pixels (samples: %1, bits a sample: %2, no colour interpretation) cannot be shown</source><translation>seine Pixel (Kanäle: %1, Bits je Kanal: %2, keine Farbinterpretation) können nicht angezeigt werden</translation></message><message><source>its pixels (samples: %1, bits a sample: %2, colour interpretation: %3) cannot be shown</source><translation>seine Pixel (Kanäle: %1, Bits je Kanal: %2, Farbinterpretation: %3) können nicht angezeigt werden</translation></message><message><source>the file ends inside tile %1 of %2; it is cut off</source><translation>die Datei endet innerhalb der Kachel %1 von %2; sie ist abgeschnitten</translation></message><message><source>the file ends inside strip %1 of %2; it is cut off</source><translation>die Datei endet innerhalb des Streifens %1 von %2; sie ist abgeschnitten</translation></message><message><source>the pixels of rows %1 to %2 cannot be decoded</source><translation>die Pixel der Zeilen %1 bis %2 können nicht dekodiert werden</translation></message><message><source>The TIFF image cannot be read: %1</source><translation>Das TIFF-Bild kann nicht gelesen werden: %1</translation></message><message><source>The TIFF image has no pixels.</source><translation>Das TIFF-Bild hat keine Pixel.</translation></message><message><source>The file is not an enhanced metafile.</source><translation>Die Datei ist keine Enhanced-Metafile-Datei.</translation></message><message><source>The metafile is damaged: it declares %1 bytes but holds %2.</source><translation>Die Metafile-Datei ist beschädigt: sie gibt %1 Byte an, enthält aber %2.</translation></message><message><source>The file is not a placeable Windows metafile.</source><translation>Die Datei ist keine platzierbare Windows-Metafile-Datei.</translation></message><message><source>The metafile is damaged: it has no scale.</source><translation>Die Metafile-Datei ist beschädigt: sie hat keinen Maßstab.</translation></message><message><source>The metafile has no extent.</source><translation>Die Metafile-Datei hat keine Ausdehnung.</translation></message><message><source>The metafile is too large to be shown.</source><translation>Die Metafile-Datei ist zu groß für die Anzeige.</translation></message><message><source>The metafile's picture is too narrow to be shown.</source><translation>Das Bild der Metafile-Datei ist zu schmal für die Anzeige.</translation></message><message><source>The metafile needs more memory than a background may take.</source><translation>Die Metafile-Datei braucht mehr Speicher, als ein Hintergrund belegen darf.</translation></message><message><source>The metafile paints over its picture too many times to be drawn in reasonable time.</source><translation>Die Metafile-Datei übermalt ihr Bild zu oft, um in angemessener Zeit gezeichnet zu werden.</translation></message><message><source>The metafile is damaged or of a kind that cannot be read.</source><translation>Die Metafile-Datei ist beschädigt oder von einer Art, die nicht gelesen werden kann.</translation></message><message><source>The program %1, which draws metafiles, is missing. It was looked for as
%2
and as
%3</source><translation>Das Programm %1, das Metafile-Dateien zeichnet, fehlt. Es wurde gesucht als
%2
und als
%3</translation></message><message><source>The metafile cannot be shown: the program %1 is missing.</source><translation>Die Metafile-Datei kann nicht gezeigt werden: das Programm %1 fehlt.</translation></message><message><source>The metafile cannot be shown: the program %1 cannot be started (%2).</source><translation>Die Metafile-Datei kann nicht gezeigt werden: das Programm %1 kann nicht gestartet werden (%2).</translation></message><message><source>Drawing the metafile of the background...</source><translation>Die Metafile-Datei des Hintergrunds wird gezeichnet...</translation></message><message><source>The metafile could not be drawn within the %1 seconds that a background may take.</source><translation>Die Metafile-Datei konnte nicht innerhalb der %1 Sekunden gezeichnet werden, die ein Hintergrund dauern darf.</translation></message><message><source>Drawing the metafile was cancelled.</source><translation>Das Zeichnen der Metafile-Datei wurde abgebrochen.</translation></message><message><source>The metafile could not be drawn: its renderer stopped before it was done. The metafile is damaged, or it needs more than the %1 MB of memory that a background may take.</source><translation>Die Metafile-Datei konnte nicht gezeichnet werden: ihr Zeichenprogramm brach vor dem Ende ab. Die Metafile-Datei ist beschädigt, oder sie braucht mehr als die %1 MB Speicher, die ein Hintergrund belegen darf.</translation></message><message><source>The image could not be converted into a bitmap.</source><translation>Das Bild konnte nicht in eine Bitmap umgewandelt werden.</translation></message><message><source>The file "%1" is too large for a map image.</source><translation>Die Datei "%1" ist für ein Kartenbild zu groß.</translation></message><message><source>The file "%1" cannot be read: %2</source><translation>Die Datei "%1" kann nicht gelesen werden: %2</translation></message><message><source>The drawing "%1" holds nothing to draw.</source><translation>Die Zeichnung "%1" enthält nichts, was gezeichnet werden kann.</translation></message><message><source>File "%1" not found.</source><translation>Datei "%1" nicht gefunden.</translation></message><message><source>This graphic format is not supported.</source><translation>Dieses Grafikformat wird nicht unterstützt.</translation></message><message><source>The image is too large: %1 x %2 pixels (at most %3 million pixels can be shown).</source><translation>Das Bild ist zu groß: %1 x %2 Pixel (höchstens %3 Millionen Pixel können gezeigt werden).</translation></message><message><source>The JPEG image cannot be read: %1</source><translation>Das JPEG-Bild kann nicht gelesen werden: %1</translation></message><message><source>The file is not a bitmap, or its header is damaged.</source><translation>Die Datei ist keine Bitmap, oder ihr Dateikopf ist beschädigt.</translation></message><message><source>The bitmap is incomplete: the file ends before its last row of pixels.</source><translation>Die Bitmap ist unvollständig: die Datei endet vor ihrer letzten Pixelzeile.</translation></message><message><source>The bitmap cannot be read: %1</source><translation>Die Bitmap kann nicht gelesen werden: %1</translation></message><message><source>The map image is empty.</source><translation>Das Kartenbild ist leer.</translation></message><message><source>The background image of the site plan is damaged; the project is opened without it.</source><translation>Das Hintergrundbild des Lageplans ist beschädigt; das Projekt wird ohne es geöffnet.</translation></message><message><source>The background image of the site plan cannot be shown.
%1
It stays in the project and is saved with it.</source><translation>Das Hintergrundbild des Lageplans kann nicht gezeigt werden.
%1
Es bleibt im Projekt und wird mit ihm gespeichert.</translation></message></context><context><name>LugeonPictures</name><message><source>:/pictures/lugeon_gauge.png</source><translation>:/pictures/lugeon_gauge.png</translation></message><message><source>:/pictures/lugeon_transducer.png</source><translation>:/pictures/lugeon_transducer.png</translation></message></context><context><name>brv::TPumptest</name><message><source>The program has identified consecutive measurements with the same discharge rate in Well %s. This will increase computing time substantial without increasing the accuracy of the results. Remove that values?</source><translation>Das Programm hat im Brunnen %s aufeinanderfolgende Messungen mit derselben Förderrate gefunden. Sie verlängern die Rechenzeit erheblich, ohne die Ergebnisse genauer zu machen. Diese Werte entfernen?</translation></message><message><source>Pumping Test - Discharge Data</source><translation>Pumpversuch - Förderdaten</translation></message><message><source>Discharge Data Report Title</source><translation>Titel des Förderdatenberichts</translation></message><message><source>Enter a custom title or leave the field blank to use the standard text</source><translation>Geben Sie einen eigenen Titel ein, oder lassen Sie das Feld für den Standardtext leer</translation></message><message><source>Pumping Test - Water Level Data</source><translation>Pumpversuch - Wasserstandsdaten</translation></message><message><source>[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.</source><translation>[Error] Parameter fehlt: Mächtigkeit. Geben Sie auf der Seite Pumpversuch (oder Slug-Test) einen Wert ein.</translation></message><message><source>[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %s is 0. Enter a b value in the &lt;Pumping Test&gt; tab.</source><translation>[Error] Der Abstand Filterunterkante - Oberkante Grundwasserleiter (b-Wert) bei %s ist 0. Geben Sie auf der Seite &lt;Pumpversuch&gt; einen b-Wert ein.</translation></message><message><source>[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %s is greater than the aquifer thickness.</source><translation>[Error] Der Abstand Filterunterkante - Oberkante Grundwasserleiter (b-Wert) bei %s ist größer als die Mächtigkeit.</translation></message><message><source>[Error] Enter a screen radius in the wells table for %s.</source><translation>[Error] Geben Sie in der Brunnentabelle einen Filterradius für %s ein.</translation></message><message><source>[Error] Enter a casing radius in the wells table for %s.</source><translation>[Error] Geben Sie in der Brunnentabelle einen Rohrradius für %s ein.</translation></message><message><source>[Error] This calculation is not possible with multiple pumping wells.</source><translation>[Error] Diese Berechnung ist mit mehreren Förderbrunnen nicht möglich.</translation></message><message><source>[Error] The Clonts &amp; Ramey method needs a horizontal pumping well. Check "Horizontal well" for %s in the wells table.</source><translation>[Error] Das Verfahren nach Clonts &amp; Ramey braucht einen horizontalen Förderbrunnen. Kreuzen Sie in der Brunnentabelle "Horizontalbrunnen" für %s an.</translation></message><message><source>[Error] The analysis has no method whose drawdowns can be computed.</source><translation>[Error] Die Auswertung hat kein Verfahren, dessen Absenkungen berechnet werden können.</translation></message><message><source>[Error] The test has no pumping well.</source><translation>[Error] Der Versuch hat keinen Förderbrunnen.</translation></message><message><source>[Error] Enter the x coordinate of the pumping well %s in the wells table.</source><translation>[Error] Geben Sie in der Brunnentabelle die x-Koordinate des Förderbrunnens %s ein.</translation></message><message><source>[Error] Enter the y coordinate of the pumping well %s in the wells table.</source><translation>[Error] Geben Sie in der Brunnentabelle die y-Koordinate des Förderbrunnens %s ein.</translation></message><message><source>[Error] The drawdowns of the Clonts &amp; Ramey method cannot be computed over the map.</source><translation>[Error] Die Absenkungen des Verfahrens nach Clonts &amp; Ramey können nicht über die Karte berechnet werden.</translation></message><message><source>[Warning] A step with a discharge of 0 is left out of the well losses.</source><translation>[Warning] Eine Stufe mit der Förderrate 0 bleibt bei den Brunnenverlusten unberücksichtigt.</translation></message><message><source>[Error] No line can be fitted: step %1 has no discharge.</source><translation>[Error] Es kann keine Gerade angepasst werden: Stufe %1 hat keine Förderrate.</translation></message><message><source>[Error] No line can be fitted: steps %1 all have the same discharge (%2). The fit needs steps at different discharges.</source><translation>[Error] Es kann keine Gerade angepasst werden: die Stufen %1 haben alle dieselbe Förderrate (%2). Die Anpassung braucht Stufen mit verschiedenen Förderraten.</translation></message><message><source>[Warning] Automatic Fit for %s did not succeed. Adjust starting parameters.</source><translation>[Warning] Die automatische Anpassung für %s ist misslungen. Passen Sie die Startparameter an.</translation></message><message><source>Time</source><translation>Zeit</translation></message><message><source>Drawdown</source><translation>Absenkung</translation></message><message><source>Step</source><translation>Stufe</translation></message><message><source>Time interval [%s]</source><translation>Zeitintervall [%s]</translation></message></context><context><name>brv::TAnalysis</name><message><source>New analysis</source><translation>Neue Auswertung</translation></message><message><source>Time</source><translation>Zeit</translation></message><message><source>Drawdown</source><translation>Absenkung</translation></message><message><source>Discharge</source><translation>Förderrate</translation></message><message><source>Change in water level</source><translation>Wasserstandsänderung</translation></message><message><source>Cooper &amp;&amp; Jacob I</source><translation>Cooper &amp;&amp; Jacob I</translation></message><message><source>Cooper &amp;&amp; Jacob II</source><translation>Cooper &amp;&amp; Jacob II</translation></message><message><source>Cooper &amp;&amp; Jacob III</source><translation>Cooper &amp;&amp; Jacob III</translation></message><message><source>Theis Recovery</source><translation>Theis Wiederanstieg</translation></message><message><source>&lt;FONT face="Tahoma"&gt;This is a &lt;B&gt;Time-Drawdown-Plot&lt;/B&gt; without calculations.&lt;BR&gt;Use the Analysis panel or &lt;A href="method"&gt;click here&lt;/A&gt; to select a new method.&lt;/FONT&gt;</source><translation>&lt;FONT face="Tahoma"&gt;Dies ist ein &lt;B&gt;Zeit-Absenkungs-Diagramm&lt;/B&gt; ohne Berechnung.&lt;BR&gt;Wählen Sie in der Auswerteleiste oder &lt;A href="method"&gt;hier&lt;/A&gt; ein Verfahren.&lt;/FONT&gt;</translation></message><message><source>&lt;FONT face="Tahoma"&gt;Analysis is based on assumptions from &lt;B&gt;%s&lt;/B&gt;.&lt;BR&gt;Use the Analysis panel to modify the assumptions, or &lt;A href="method"&gt;click here&lt;/A&gt; to select a new method.&lt;/FONT&gt;</source><translation>&lt;FONT face="Tahoma"&gt;Die Auswertung beruht auf den Annahmen von &lt;B&gt;%s&lt;/B&gt;.&lt;BR&gt;Ändern Sie die Annahmen in der Auswerteleiste, oder &lt;A href="method"&gt;klicken Sie hier&lt;/A&gt;, um ein anderes Verfahren zu wählen.&lt;/FONT&gt;</translation></message><message><source>&lt;FONT face="Tahoma"&gt;Analysis is based on assumptions from &lt;B&gt;%s&lt;/B&gt;.&lt;/FONT&gt;</source><translation>&lt;FONT face="Tahoma"&gt;Die Auswertung beruht auf den Annahmen von &lt;B&gt;%s&lt;/B&gt;.&lt;/FONT&gt;</translation></message><message><source>Fitted straight line</source><translation>Angepasste Gerade</translation></message><message><source>Type Curve</source><translation>Typkurve</translation></message><message><source>Time axis</source><translation>Zeitachse</translation></message><message><source>residual drawdown</source><translation>Restabsenkung</translation></message><message><source>Distance</source><translation>Abstand</translation></message><message><source>t/r²</source><translation>t/r²</translation></message><message><source>t/t'</source><translation>t/t'</translation></message><message><source>Time Limit - Data to Include [%s]</source><translation>Zeitbereich - einzubeziehende Daten [%s]</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>For this method no advanced settings available</source><translation>Für dieses Verfahren gibt es keine weiteren Einstellungen</translation></message><message><source>[Error] - Initial change of WL is 0</source><translation>[Error] - Die anfängliche Wasserstandsänderung ist 0</translation></message><message><source>[Error] - Enter a casing radius for the well</source><translation>[Error] - Geben Sie einen Rohrradius für den Brunnen ein</translation></message><message><source>[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.</source><translation>[Error] Parameter fehlt: Mächtigkeit. Geben Sie auf der Seite Pumpversuch (oder Slug-Test) einen Wert ein.</translation></message><message><source>[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %s is 0. Enter a b value in the &lt;Pumping Test&gt; tab.</source><translation>[Error] Der Abstand Filterunterkante - Oberkante Grundwasserleiter (b-Wert) bei %s ist 0. Geben Sie auf der Seite &lt;Pumpversuch&gt; einen b-Wert ein.</translation></message><message><source>[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %s is greater than the aquifer thickness.</source><translation>[Error] Der Abstand Filterunterkante - Oberkante Grundwasserleiter (b-Wert) bei %s ist größer als die Mächtigkeit.</translation></message><message><source>Observation Well</source><translation>Beobachtungsbrunnen</translation></message><message><source>Hydraulic Conductivity</source><translation>Hydraulische Durchlässigkeit</translation></message><message><source>Skin factor</source><translation>Skin-Faktor</translation></message><message><source>Leakage factor</source><translation>Leakage-Faktor</translation></message><message><source>Radial Distance to PW</source><translation>Abstand zum Förderbrunnen</translation></message><message><source>Point of time</source><translation>Zeitpunkt</translation></message><message><source>Average</source><translation>Mittelwert</translation></message><message><source>Calculation using %s</source><translation>Berechnung nach %s</translation></message></context><context><name>TLoggerImport</name><message><source>Every line with readings is dated before t=0; choose an earlier t=0.</source><translation>Alle Zeilen mit Messwerten liegen vor t=0; wählen Sie ein früheres t=0.</translation></message><message><source>No line can be read with the chosen columns and formats.</source><translation>Keine Zeile ist mit den gewählten Spalten und Formaten lesbar.</translation></message><message><source>The lines are dated before t=0 or cannot be read with the chosen columns and formats.</source><translation>Die Zeilen liegen vor t=0 oder sind mit den gewählten Spalten und Formaten nicht lesbar.</translation></message><message><source>The file has no line with readings from the start row on.</source><translation>Die Datei hat ab der Startzeile keine Zeile mit Messwerten.</translation></message><message><source>Lines dated before t=0: %d</source><translation>Zeilen vor t=0: %d</translation></message><message><source>Lines with invalid format: %d</source><translation>Zeilen mit ungültigem Format: %d</translation></message><message><source>%d Data points imported.</source><translation>%d Datenpunkte importiert.</translation></message><message><source>Data points filtered out: %d</source><translation>Herausgefilterte Datenpunkte: %d</translation></message><message><source>No line of %1 gave a data point; the list is left as it was.</source><translation>Keine Zeile von %1 ergab einen Datenpunkt; die Liste bleibt, wie sie war.</translation></message><message><source>All supported files (*.txt;*.asc;*.lev;*.mon)|*.TXT;*.ASC;*.LEV;*.MON|Text files (*.txt;*.asc)|*.TXT;*.ASC|Solinst Level Logger (*.lev)|*.LEV|Diver Datalogger, (*.mon)|*.mon</source><translation>Alle unterstützten Dateien (*.txt;*.asc;*.lev;*.mon)|*.TXT;*.ASC;*.LEV;*.MON|Textdateien (*.txt;*.asc)|*.TXT;*.ASC|Solinst Level Logger (*.lev)|*.LEV|Diver Datalogger, (*.mon)|*.mon</translation></message><message><source>TOC</source><translation>ROK</translation></message><message><source>MSNL</source><translation>NN</translation></message><message><source>Benchmark</source><translation>Festpunkt</translation></message><message><source>Reading File...</source><translation>Datei wird gelesen...</translation></message><message><source>Cannot import %1: %2</source><translation>%1 kann nicht importiert werden: %2</translation></message><message><source>Insert Data point %d of %d</source><translation>Datenpunkt %d von %d wird eingefügt</translation></message></context><context><name>brv::TLugeonTest</name><message><source>Step</source><translation>Stufe</translation></message><message><source>Flow Meter Readings [%1]</source><translation>Zählerstände [%1]</translation></message><message><source>Average Flow Rate [%1]</source><translation>Mittlere Durchflussrate [%1]</translation></message><message><source>Average Flow Rate [%1/min]</source><translation>Mittlere Durchflussrate [%1/min]</translation></message><message><source>Hydraulic Conductivity</source><translation>Hydraulische Durchlässigkeit</translation></message><message><source>Lugeon</source><translation>Lugeon</translation></message><message><source>Average</source><translation>Mittelwert</translation></message><message><source>Laminar</source><translation>Laminar</translation></message><message><source>Turbulent</source><translation>Turbulent</translation></message><message><source>Dilation</source><translation>Aufweitung</translation></message><message><source>Wash out</source><translation>Auswaschung</translation></message><message><source>Void filling</source><translation>Hohlraumfüllung</translation></message><message><source>Pressure [%1]</source><translation>Druck [%1]</translation></message></context><context><name>TDlgImportWells</name><message><source>Imported well %d</source><translation>Importierter Brunnen %d</translation></message><message><source>Name</source><translation>Name</translation></message><message><source>X-Coordinate</source><translation>X-Koordinate</translation></message><message><source>Y-Coordinate</source><translation>Y-Koordinate</translation></message><message><source>Elevation (amsl)</source><translation>Höhe (NN)</translation></message><message><source>Benchmark</source><translation>Festpunkt</translation></message><message><source>Screen radius</source><translation>Filterradius</translation></message><message><source>Screen Length</source><translation>Filterlänge</translation></message><message><source>Casing radius</source><translation>Rohrradius</translation></message><message><source>Boring radius</source><translation>Bohrradius</translation></message><message><source>b</source><translation>b</translation></message><message><source>Gravel Pack Porosity</source><translation>Porosität der Kiesschüttung</translation></message></context><context><name>brv::TProject</name><message><source>Pumping Test</source><translation>Pumpversuch</translation></message><message><source>Slug Test</source><translation>Slug-Test</translation></message><message><source>Lugeon Test</source><translation>WD-Test</translation></message><message><source>Copy of </source><translation>Kopie von </translation></message><message><source>Well %1</source><translation>Brunnen %1</translation></message><message><source>%1 already exists.
Do you want to replace it?</source><translation>%1 ist bereits vorhanden.
Wollen Sie die Datei ersetzen?</translation></message><message><source>The shapefile %1 could not be written.</source><translation>Die Shape-Datei %1 konnte nicht geschrieben werden.</translation></message><message><source>The shapefile %1 could not be written: %2</source><translation>Die Shape-Datei %1 konnte nicht geschrieben werden: %2</translation></message><message><source>There are no pumping tests in the project to display as contour map.</source><translation>Das Projekt enthält keine Pumpversuche, die als Isolinienkarte gezeigt werden können.</translation></message><message><source>The time must be a number greater than 0.</source><translation>Die Zeit muss eine Zahl größer als 0 sein.</translation></message><message><source>No data series is chosen for the contour map: choose one with "Data Series...".</source><translation>Für die Isolinienkarte ist keine Datenreihe gewählt: wählen Sie eine mit "Datenreihen...".</translation></message><message><source>The contour grid needs at least 2 rows and 2 columns on a map of some size.</source><translation>Das Isolinienraster braucht mindestens 2 Zeilen und 2 Spalten auf einer Karte mit Ausdehnung.</translation></message><message><source>The analysis %1 gives no drawdown on the map at %2 %3: check its parameters and the time.</source><translation>Die Auswertung %1 ergibt zum Zeitpunkt %2 %3 keine Absenkung auf der Karte: prüfen Sie ihre Parameter und die Zeit.</translation></message></context><context><name>TTrendCorrection</name><message><source>t-Test Result:</source><translation>Ergebnis des t-Tests:</translation></message><message><source>Trend is significant</source><translation>Der Trend ist signifikant</translation></message><message><source>Trend is not significant</source><translation>Der Trend ist nicht signifikant</translation></message><message><source>Confidence Interval for t-Test [%]:</source><translation>Konfidenzintervall für t-Test [%]:</translation></message><message><source>Degrees of Freedom:</source><translation>Freiheitsgrade:</translation></message><message><source>Critical Value:</source><translation>Kritischer Wert:</translation></message><message><source>Pearson Correlation Coefficient:</source><translation>Korrelationskoeffizient nach Pearson:</translation></message></context><context><name>brv::TTest</name><message><source>A value for the Barometric Efficiency (BE) has not yet been specified. Do you want to enter or calculate BE now?</source><translation>Für die barometrische Effizienz (BE) ist noch kein Wert angegeben. Wollen Sie BE jetzt eingeben oder berechnen?</translation></message><message><source>Is the value for BE known? If not, select &lt;No&gt; and a calculation tool will open.</source><translation>Ist der Wert für BE bekannt? Falls nicht, wählen Sie &lt;Nein&gt;, und ein Berechnungswerkzeug öffnet sich.</translation></message><message><source>BE (between %f and %f):</source><translation>BE (zwischen %f und %f):</translation></message><message><source>Enter Barometric Efficiency (BE)</source><translation>Barometrische Effizienz (BE) eingeben</translation></message><message><source>s (observed)</source><translation>s (gemessen)</translation></message><message><source>s (calculated)</source><translation>s (berechnet)</translation></message><message><source>Enter a custom title or leave the field blank to use the standard text</source><translation>Geben Sie einen eigenen Titel ein, oder lassen Sie das Feld für den Standardtext leer</translation></message><message><source>Analysis Report Title</source><translation>Titel des Auswerteberichts</translation></message><message><source>Water Level Data Report Title</source><translation>Titel des Wasserstandsberichts</translation></message></context><context><name>brv::TSpecCap</name><message><source>Fitted straight line</source><translation>Angepasste Gerade</translation></message><message><source>Discharge axis</source><translation>Förderratenachse</translation></message><message><source>Discharge</source><translation>Förderrate</translation></message><message><source>&lt;FONT face="Tahoma"&gt;The &lt;B&gt;specific capacity C&lt;/B&gt; is calculated using the drawdown at steady-state flow of different discharge rates.&lt;/FONT&gt;</source><translation>&lt;FONT face="Tahoma"&gt;Die &lt;B&gt;spezifische Ergiebigkeit C&lt;/B&gt; wird aus den stationären Absenkungen bei verschiedenen Förderraten berechnet.&lt;/FONT&gt;</translation></message><message><source>C [%s]: </source><translation>C [%s]: </translation></message><message><source>Specific drawdown</source><translation>Spezifische Absenkung</translation></message><message><source>&lt;FONT face="Tahoma"&gt;The &lt;B&gt;linear head losses B and non-linear well losses C&lt;/B&gt; are calculated using the drawdown data of a step-drawdown test.&lt;/FONT&gt;</source><translation>&lt;FONT face="Tahoma"&gt;Die &lt;B&gt;linearen Verluste B und die nichtlinearen Brunnenverluste C&lt;/B&gt; werden aus den Absenkungsdaten eines Stufenpumpversuchs berechnet.&lt;/FONT&gt;</translation></message><message><source>Calculation after Hantush &amp; Bierschenk</source><translation>Berechnung nach Hantush &amp; Bierschenk</translation></message><message><source>B [%s]: </source><translation>B [%s]: </translation></message><message><source>C [%s</source><translation>C [%s</translation></message></context><context><name>brv::TSlugtest</name><message><source>[Error] - Enter a casing radius for the well</source><translation>[Error] - Geben Sie einen Rohrradius für den Brunnen ein</translation></message><message><source>Error - the effective well radius is 0.</source><translation>Fehler - der effektive Brunnenradius ist 0.</translation></message><message><source>[Error] - missing well installation parameter: Screen radius</source><translation>[Error] - Ausbauangabe fehlt: Filterradius</translation></message><message><source>[Error] - Enter a screen length for the well</source><translation>[Error] - Geben Sie eine Filterlänge für den Brunnen ein</translation></message><message><source>[Warning] - the ratio screen length/screen radius is below 8 and not in range of validity</source><translation>[Warning] - das Verhältnis Filterlänge/Filterradius ist kleiner als 8 und außerhalb des Gültigkeitsbereichs</translation></message><message><source>[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.</source><translation>[Error] Parameter fehlt: Mächtigkeit. Geben Sie auf der Seite Pumpversuch (oder Slug-Test) einen Wert ein.</translation></message><message><source>[Error] - missing the distance bottom well screen - top of aquifer - enter on tab &lt;Slug test&gt;</source><translation>[Error] - Abstand Filterunterkante - Oberkante Grundwasserleiter fehlt - auf der Seite &lt;Slug-Test&gt; eingeben</translation></message><message><source>[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is greater than the aquifer thickness.</source><translation>[Error] Der Abstand Filterunterkante - Oberkante Grundwasserleiter (b-Wert) bei %1 ist größer als die Mächtigkeit.</translation></message><message><source>Well Penetration</source><translation>Brunnenausbau</translation></message><message><source>Fully</source><translation>Vollkommen</translation></message><message><source>Partially</source><translation>Unvollkommen</translation></message><message><source>[Error] - not enough data points to fit</source><translation>[Error] - zu wenige Datenpunkte für die Anpassung</translation></message><message><source>[Error] The head does not return towards the static level in the data (the line does not fall): no conductivity can be fitted.</source><translation>[Error] Die Standrohrspiegelhöhe kehrt in den Daten nicht zum Ruhewasserspiegel zurück (die Gerade fällt nicht): es kann keine Durchlässigkeit angepasst werden.</translation></message><message><source>Slug Test - Water Level Data</source><translation>Slug-Test - Wasserstandsdaten</translation></message><message><source>[Error] - Initial change of WL is 0</source><translation>[Error] - Die anfängliche Wasserstandsänderung ist 0</translation></message></context><context><name>TWizardDlg</name><message><source>Year Month Day</source><translation>Jahr Monat Tag</translation></message><message><source>Year Day Month</source><translation>Jahr Tag Monat</translation></message><message><source>Day Month Year</source><translation>Tag Monat Jahr</translation></message><message><source>Month Day Year</source><translation>Monat Tag Jahr</translation></message><message><source>Day Year Month</source><translation>Tag Jahr Monat</translation></message><message><source>Month Year Day</source><translation>Monat Jahr Tag</translation></message><message><source>No time in the preview reads with the decimal separator "%1"; the file writes "%2".</source><translation>Keine Uhrzeit der Vorschau lässt sich mit dem Dezimaltrennzeichen „%1“ lesen; die Datei schreibt „%2“.</translation></message><message><source>No value in the preview reads with the decimal separator "%1"; the file writes "%2".</source><translation>Kein Wert der Vorschau lässt sich mit dem Dezimaltrennzeichen „%1“ lesen; die Datei schreibt „%2“.</translation></message><message><source>No value in the preview reads as a number with the decimal separator "%1".</source><translation>Kein Wert der Vorschau lässt sich mit dem Dezimaltrennzeichen „%1“ als Zahl lesen.</translation></message><message><source>The date of t=0 cannot be read; type it in the form %1.</source><translation>Das Datum von t=0 ist nicht lesbar; geben Sie es in der Form %1 ein.</translation></message><message><source>The time of t=0 cannot be read; type it as hours, minutes and seconds, such as %1.</source><translation>Die Uhrzeit von t=0 ist nicht lesbar; geben Sie sie in Stunden, Minuten und Sekunden ein, etwa %1.</translation></message><message><source>The change in time must be a number of seconds greater than 0.</source><translation>Die Zeitänderung muss eine Anzahl Sekunden größer als 0 sein.</translation></message><message><source>The change in %1 must be a number greater than 0.</source><translation>Die Änderung (%1) muss eine Zahl größer als 0 sein.</translation></message><message><source>The file has no line from row %1 on; choose an earlier start row on step 1.</source><translation>Die Datei hat ab Zeile %1 keine Zeilen mehr; wählen Sie in Schritt 1 eine frühere Startzeile.</translation></message><message><source>The lines split into %1 column(s) only; the date, the time and the value need three. Choose the separators that the file uses.</source><translation>Die Zeilen ergeben nur %1 Spalte(n); Datum, Uhrzeit und Wert brauchen drei. Wählen Sie die Trennzeichen, die die Datei verwendet.</translation></message><message><source>Data</source><translation>Daten</translation></message><message><source>Date</source><translation>Datum</translation></message><message><source>Time</source><translation>Zeit</translation></message><message><source>Click on Column with the %1</source><translation>Klicken Sie auf die Spalte mit %1</translation></message></context><context><name>TTimeWaterlevel</name><message><source>Water Level</source><translation>Wasserstand</translation></message></context><context><name>brv::TSkinDlg</name><message><source>Considering skin factor</source><translation>Berücksichtigung des Skin-Faktors</translation></message><message><source>Wellbore storage only, no skin effect</source><translation>Nur Brunnenspeicherung, kein Skin-Effekt</translation></message><message><source>Calculate skin factor</source><translation>Skin-Faktor berechnen</translation></message><message><source>Calculate Wellbore Storage</source><translation>Brunnenspeicherung berechnen</translation></message><message><source>Dimensionless Wellbore Storage CD(A)</source><translation>Dimensionslose Brunnenspeicherung CD(A)</translation></message><message><source>Skin factor (-5 - 20)</source><translation>Skin-Faktor (-5 - 20)</translation></message><message><source>Show in Report</source><translation>Im Bericht zeigen</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Skin factor</source><translation>Skin-Faktor</translation></message><message><source>Skin Factor: not evaluated</source><translation>Skin-Faktor: nicht berechnet</translation></message><message><source>Skin Factor: Error, no handler</source><translation>Skin-Faktor: Fehler, keine Berechnung</translation></message><message><source>CD(A): not evaluated</source><translation>CD(A): nicht berechnet</translation></message><message><source>CD(A): Error, no handler</source><translation>CD(A): Fehler, keine Berechnung</translation></message><message><source>OK</source><translation>OK</translation></message></context><context><name>brv::TDlgQWL</name><message><source>Extrapolate Discharge -  water level data</source><translation>Förderrate-Wasserstand-Daten extrapolieren</translation></message><message><source>Display Δs</source><translation>Δs zeigen</translation></message><message><source>Display Δt</source><translation>Δt zeigen</translation></message><message><source>Number of steps</source><translation>Anzahl der Stufen</translation></message><message><source>Data points per step</source><translation>Datenpunkte je Stufe</translation></message></context><context><name>brv::TDlgAnalysisTimeRange</name><message><source>Analysis Time Limit</source><translation>Zeitbereich der Auswertung</translation></message><message><source>&amp;All data</source><translation>&amp;Alle Daten</translation></message><message><source>&amp;Before</source><translation>&amp;Vor</translation></message><message><source>A&amp;fter</source><translation>&amp;Nach</translation></message><message><source>Bet&amp;ween</source><translation>&amp;Zwischen</translation></message><message><source>and</source><translation>und</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Apply</source><translation>Übernehmen</translation></message><message><source>%s is not a valid number.</source><translation>%s ist keine gültige Zahl.</translation></message><message><source>The value %f must be greater than 0.</source><translation>Der Wert %f muss größer als 0 sein.</translation></message><message><source>The end time must be greater than the start time.</source><translation>Die Endzeit muss größer als die Anfangszeit sein.</translation></message></context><context><name>brv::TFormAnalysisParams</name><message><source>Parameter</source><translation>Parameter</translation></message><message><source>View by Wells</source><translation>Nach Brunnen zeigen</translation></message><message><source>View by Parameter</source><translation>Nach Parametern zeigen</translation></message><message><source>View as Table</source><translation>Als Tabelle zeigen</translation></message><message><source>Results</source><translation>Ergebnisse</translation></message></context><context><name>brv::TPointGridDlg</name><message><source>X</source><translation>X</translation></message><message><source>Y</source><translation>Y</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Cannot import Excel file, MS Excel is not installed.</source><translation>Die Excel-Datei kann nicht importiert werden, MS Excel ist nicht installiert.</translation></message><message><source>The file format of %s is not supported.</source><translation>Das Dateiformat von %s wird nicht unterstützt.</translation></message></context><context><name>brv::TDerivativeDlg</name><message><source>Derivative Settings</source><translation>Einstellungen der Ableitung</translation></message><message><source>Use the same setting for all data</source><translation>Dieselbe Einstellung für alle Daten</translation></message><message><source>Set each dataset separately</source><translation>Jede Datenreihe einzeln einstellen</translation></message><message><source>Method</source><translation>Verfahren</translation></message><message><source>Standard (HORNE 1995)</source><translation>Standard (HORNE 1995)</translation></message><message><source>Bourdet Derivative (BOURDET 1989)</source><translation>Bourdet-Ableitung (BOURDET 1989)</translation></message><message><source>Regressive (SPANE &amp; WURSTNER 1993)</source><translation>Regressiv (SPANE &amp; WURSTNER 1993)</translation></message><message><source>L-Spacing (0 - 0.5)</source><translation>L-Abstand (0 - 0,5)</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Apply</source><translation>Übernehmen</translation></message><message><source>OK</source><translation>OK</translation></message></context><context><name>brv::TDlgDataCorrection</name><message><source>Data correction</source><translation>Datenkorrektur</translation></message><message><source>Description</source><translation>Beschreibung</translation></message><message><source>Name</source><translation>Name</translation></message><message><source>Type of formula</source><translation>Art der Formel</translation></message><message><source>Simple Delta S</source><translation>Einfaches Delta S</translation></message><message><source>Linear time dependent</source><translation>Linear zeitabhängig</translation></message><message><source>Logarithmic time dependent</source><translation>Logarithmisch zeitabhängig</translation></message><message><source>Periodic time dependent</source><translation>Periodisch zeitabhängig</translation></message><message><source>Formula used</source><translation>Verwendete Formel</translation></message><message><source>Coefficients</source><translation>Koeffizienten</translation></message><message><source>D</source><translation>D</translation></message><message><source>Apply to</source><translation>Anwenden auf</translation></message><message><source>Selected Well Only</source><translation>Nur gewählter Brunnen</translation></message><message><source>All Wells</source><translation>Alle Brunnen</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Please enter a number for %s.</source><translation>Bitte geben Sie eine Zahl für %s ein.</translation></message><message><source>%s is not a valid number.</source><translation>%s ist keine gültige Zahl.</translation></message><message><source>The result of the formula is always 0. Please check the coefficients.</source><translation>Das Ergebnis der Formel ist immer 0. Bitte prüfen Sie die Koeffizienten.</translation></message><message><source>B + C · t must be greater than 0 at every time t &gt; 0: B and C must not be negative and not both 0.</source><translation>B + C · t muss zu jeder Zeit t &gt; 0 größer als 0 sein: B und C dürfen nicht negativ und nicht beide 0 sein.</translation></message></context><context><name>brv::TDlgTrend</name><message><source>t-Test Details</source><translation>t-Test-Details</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>Calculate Trend</source><translation>Trend berechnen</translation></message><message><source>Natural recharge or discharge of the aquifer makes the hydraulic head rise or fall. This trend can be determined from hydrographs and used to correct the observed water levels.&lt;br&gt;&lt;a href="opendata"&gt;Click here&lt;/a&gt; to import the data from a file.</source><translation>Natürliche Neubildung oder Entleerung des Grundwasserleiters lässt die Standrohrspiegelhöhe steigen oder fallen. Dieser Trend lässt sich aus Ganglinien bestimmen und zur Korrektur der gemessenen Wasserstände verwenden.&lt;br&gt;&lt;a href="opendata"&gt;Hier klicken&lt;/a&gt;, um die Daten aus einer Datei zu importieren.</translation></message><message><source>Observation well</source><translation>Beobachtungsbrunnen</translation></message><message><source>Begin of measurements</source><translation>Beginn der Messungen</translation></message><message><source>Time</source><translation>Zeit</translation></message><message><source>Water Level</source><translation>Wasserstand</translation></message><message><source>Trend is significant</source><translation>Der Trend ist signifikant</translation></message><message><source>Trend is not significant</source><translation>Der Trend ist nicht signifikant</translation></message><message><source>&lt;b&gt;Trend coefficient [%s/%s]: %10.3g&lt;/b&gt;&lt;br&gt;&lt;a href="tTest"&gt;Result of t-Test:&lt;/a&gt; %s&lt;br&gt;&lt;br&gt;&lt;a href="refresh"&gt;Click here to refresh the graph and update the results.&lt;/a&gt;</source><translation>&lt;b&gt;Trendkoeffizient [%s/%s]: %10.3g&lt;/b&gt;&lt;br&gt;&lt;a href="tTest"&gt;Ergebnis des t-Tests:&lt;/a&gt; %s&lt;br&gt;&lt;br&gt;&lt;a href="refresh"&gt;Hier klicken, um Diagramm und Ergebnisse zu aktualisieren.&lt;/a&gt;</translation></message></context><context><name>brv::TDlgBE</name><message><source>Calculate Barometric Efficiency (BE)</source><translation>Barometrische Effizienz (BE) berechnen</translation></message><message><source>&lt;b&gt;Calculation of the Barometric Efficiency (BE)&lt;/b&gt;&lt;br&gt;Changes of the atmospheric pressure during a pumping test may affect the recorded water levels. With a barometric efficiency (BE) the drawdowns can be corrected. BE is the ratio of the change in water level in a well to the corresponding change in atmospheric pressure; it typically lies between 0.20 and 0.75.&lt;br&gt;&lt;a href="opendata"&gt;Click here&lt;/a&gt; to import the data from a file.</source><translation>&lt;b&gt;Berechnung der barometrischen Effizienz (BE)&lt;/b&gt;&lt;br&gt;Änderungen des Luftdrucks während eines Pumpversuchs können die gemessenen Wasserstände beeinflussen. Mit der barometrischen Effizienz (BE) lassen sich die Absenkungen korrigieren. BE ist das Verhältnis der Wasserstandsänderung in einem Brunnen zur zugehörigen Luftdruckänderung; sie liegt meist zwischen 0,20 und 0,75.&lt;br&gt;&lt;a href="opendata"&gt;Hier klicken&lt;/a&gt;, um die Daten aus einer Datei zu importieren.</translation></message><message><source>Atmospheric Pressure</source><translation>Luftdruck</translation></message><message><source>Water Level</source><translation>Wasserstand</translation></message><message><source>&lt;b&gt;Barometric Efficiency: %s&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;a href="refresh"&gt;Click here&lt;/a&gt; to refresh the graph and update the results.</source><translation>&lt;b&gt;Barometrische Effizienz: %s&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;a href="refresh"&gt;Hier klicken&lt;/a&gt;, um Diagramm und Ergebnisse zu aktualisieren.</translation></message><message><source>Barometric Data</source><translation>Luftdruckdaten</translation></message><message><source>&lt;b&gt;Enter Barometric Data&lt;/b&gt;&lt;br&gt;Changes of the atmospheric pressure during a pumping test cause changes of the water level in a well. &lt;a href="opendata"&gt;Click here&lt;/a&gt; to import the data from a file. The program interpolates an atmospheric pressure for each water-level measurement.</source><translation>&lt;b&gt;Luftdruckdaten eingeben&lt;/b&gt;&lt;br&gt;Änderungen des Luftdrucks während eines Pumpversuchs verändern den Wasserstand in einem Brunnen. &lt;a href="opendata"&gt;Hier klicken&lt;/a&gt;, um die Daten aus einer Datei zu importieren. Das Programm interpoliert für jede Wasserstandsmessung einen Luftdruck.</translation></message><message><source>Measured at</source><translation>Gemessen an</translation></message><message><source>Time</source><translation>Zeit</translation></message><message><source>&lt;a href="refresh"&gt;Click here&lt;/a&gt; to refresh the graph.</source><translation>&lt;a href="refresh"&gt;Hier klicken&lt;/a&gt;, um das Diagramm zu aktualisieren.</translation></message></context><context><name>brv::TDlgFilter</name><message><source>Data Filtering Options</source><translation>Optionen des Datenfilters</translation></message><message><source>&lt;b&gt;Filter time - water level data&lt;/b&gt;&lt;br&gt;A filter is used to reduce the number of data points.</source><translation>&lt;b&gt;Zeit-Wasserstand-Daten filtern&lt;/b&gt;&lt;br&gt;Ein Filter verringert die Zahl der Datenpunkte.</translation></message><message><source>Time difference (linear)</source><translation>Zeitabstand (linear)</translation></message><message><source>Time difference (logarithmic)</source><translation>Zeitabstand (logarithmisch)</translation></message><message><source>Max. number of data points per decade</source><translation>Höchstzahl der Datenpunkte je Dekade</translation></message><message><source>Change in drawdown</source><translation>Änderung der Absenkung</translation></message><message><source>Change in corrected drawdown</source><translation>Änderung der korrigierten Absenkung</translation></message><message><source>Retain observations when discharge rate changes</source><translation>Messungen bei Änderung der Förderrate behalten</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Apply</source><translation>Übernehmen</translation></message><message><source>%s is not a valid number.</source><translation>%s ist keine gültige Zahl.</translation></message><message><source>The value %f must be greater than 0.</source><translation>Der Wert %f muss größer als 0 sein.</translation></message></context><context><name>brv::TDlgExcludeData</name><message><source>Exclude data points from the Automatic Fit</source><translation>Datenpunkte von der automatischen Anpassung ausschließen</translation></message><message><source>&amp;Add</source><translation>&amp;Hinzufügen</translation></message><message><source>&amp;Replace</source><translation>&amp;Ersetzen</translation></message><message><source>&amp;Delete</source><translation>&amp;Löschen</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Apply</source><translation>Übernehmen</translation></message><message><source>to</source><translation>bis</translation></message></context><context><name>brv::TDlgAnalysisComment</name><message><source>Font</source><translation>Schrift</translation></message><message><source>Analysis - Comments</source><translation>Auswertung - Kommentare</translation></message><message><source>Font...</source><translation>Schrift...</translation></message><message><source>OK</source><translation>OK</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message></context><context><name>brv::TGeoRefDlg</name><message><source>Georeference the Image</source><translation>Bild georeferenzieren</translation></message><message><source>Image Coordinates</source><translation>Bildkoordinaten</translation></message><message><source>The image size is 500 x 500 pixels.</source><translation>Das Bild ist 500 x 500 Pixel groß.</translation></message><message><source>Please georeference the image with known coordinates.</source><translation>Bitte georeferenzieren Sie das Bild mit bekannten Koordinaten.</translation></message><message><source>Lower left corner</source><translation>Untere linke Ecke</translation></message><message><source>Upper right corner</source><translation>Obere rechte Ecke</translation></message><message><source>The image size is %1 x %2 pixels.</source><translation>Das Bild ist %1 x %2 Pixel groß.</translation></message><message><source>%1 is not a valid number.</source><translation>%1 ist keine gültige Zahl.</translation></message><message><source>The X-value for the right corner must be greater than for the left corner</source><translation>Der X-Wert der rechten Ecke muss größer sein als der der linken Ecke</translation></message><message><source>The Y-value for the upper corner must be greater than for the lower corner</source><translation>Der Y-Wert der oberen Ecke muss größer sein als der der unteren Ecke</translation></message></context><context><name>brv::StateDialog</name><message><source>OK</source><translation>OK</translation></message><message><source>Cancel</source><translation>Abbrechen</translation></message><message><source>Apply</source><translation>Übernehmen</translation></message></context><context><name>brv::TDlgContourLines</name><message><source>Contour lines</source><translation>Isolinien</translation></message><message><source>Calculate Contour Lines (Drawdown) of</source><translation>Isolinien (Absenkung) berechnen für</translation></message><message><source>Method:</source><translation>Verfahren:</translation></message><message><source>Reservoir Parameters:</source><translation>Parameter des Grundwasserleiters:</translation></message><message><source>at point of time [s]</source><translation>zum Zeitpunkt [s]</translation></message><message><source>Pumping Test</source><translation>Pumpversuch</translation></message><message><source>Analysis</source><translation>Auswertung</translation></message><message><source>at Well</source><translation>am Brunnen</translation></message><message><source>Grid Density</source><translation>Rasterdichte</translation></message><message><source>Rows</source><translation>Zeilen</translation></message><message><source>Columns</source><translation>Spalten</translation></message></context><context><name>brv::TDlgMapAppear</name><message><source>Map Appearance</source><translation>Kartendarstellung</translation></message><message><source>Show contour lines</source><translation>Isolinien zeigen</translation></message><message><source>Color</source><translation>Farbe</translation></message><message><source>Width</source><translation>Breite</translation></message><message><source>Labels</source><translation>Beschriftungen</translation></message><message><source>Display</source><translation>Anzeige</translation></message><message><source>Minimum distance between labels on a single line</source><translation>Mindestabstand der Beschriftungen auf einer Linie</translation></message><message><source>use 0 for fixed digit, # for optional digit, Dot as decimal separator</source><translation>0 für feste Stelle, # für optionale Stelle, Punkt als Dezimaltrennzeichen</translation></message><message><source>Font...</source><translation>Schrift...</translation></message><message><source>Hide background</source><translation>Hintergrund ausblenden</translation></message><message><source>Min. distance [mm]</source><translation>Mindestabstand [mm]</translation></message><message><source>Value format</source><translation>Werteformat</translation></message><message><source>Intervals [%1]</source><translation>Intervalle [%1]</translation></message><message><source>Minimum</source><translation>Minimum</translation></message><message><source>Maximum</source><translation>Maximum</translation></message><message><source>Distance</source><translation>Abstand</translation></message><message><source>Contour lines</source><translation>Isolinien</translation></message><message><source>Show color shading</source><translation>Farbflächen zeigen</translation></message><message><source>None</source><translation>Keine</translation></message><message><source>Bottom</source><translation>Unten</translation></message><message><source>Top</source><translation>Oben</translation></message><message><source>Transparency (%)</source><translation>Transparenz (%)</translation></message><message><source>Legend</source><translation>Legende</translation></message><message><source>Color Shading</source><translation>Farbflächen</translation></message><message><source>Font</source><translation>Schrift</translation></message></context><context><name>TReportTree</name><message><source>Measurements</source><translation>Messungen</translation></message><message><source>Pumping Well</source><translation>Förderbrunnen</translation></message><message><source>Discharge</source><translation>Förderrate</translation></message><message><source>Trend Analysis</source><translation>Trendanalyse</translation></message><message><source>Barometric Data</source><translation>Luftdruckdaten</translation></message><message><source>Analysis Graphs</source><translation>Auswertediagramme</translation></message><message><source>Analysis Table</source><translation>Auswertetabelle</translation></message><message><source>Site Plan</source><translation>Lageplan</translation></message><message><source>Wells</source><translation>Brunnen</translation></message><message><source>Lugeon Test</source><translation>WD-Test</translation></message><message><source>Summary</source><translation>Zusammenfassung</translation></message></context><context><name>brv::LugeonCharts</name><message><source>Flow [%s]</source><translation>Durchfluss [%s]</translation></message><message><source>Flow [%s/min]</source><translation>Durchfluss [%s/min]</translation></message></context><context><name>TFileInfolist</name><message><source>No project name specified</source><translation>Kein Projektname angegeben</translation></message></context><context><name>THistoryList</name><message><source>(none)</source><translation>(keine)</translation></message></context><context><name>TFormMain</name><message><source>Brivanto File|*.BRV</source><translation>Brivanto-Datei|*.BRV</translation></message></context><context><name>brv::TSiteMapPage</name><message><source>&lt;FONT face="Tahoma"&gt;Display wells from&lt;/FONT&gt;</source><translation>&lt;FONT face="Tahoma"&gt;Brunnen zeigen aus&lt;/FONT&gt;</translation></message><message><source>Zoom in</source><translation>Vergrößern</translation></message><message><source>Zoom out</source><translation>Verkleinern</translation></message><message><source>Load Image...</source><translation>Bild laden...</translation></message><message><source>Clear Image</source><translation>Bild entfernen</translation></message><message><source>Re-scale</source><translation>Neu skalieren</translation></message><message><source>Save Map...</source><translation>Karte speichern...</translation></message><message><source>Save the map as a bitmap file</source><translation>Die Karte als Bitmap-Datei speichern</translation></message></context></TS>