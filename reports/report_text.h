#pragma once
// Small text helpers of the report tables and printed results: splitting a
// text at a separator, drawing a text with a raised or lowered middle part,
// numbers in scientific notation with a raised exponent, and the square sign
// of area units. Drawing uses the canvas's current font and mapping.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace brv {

class Canvas;

// Appends the pieces of Text between the separators to List (the last piece
// may be empty) and returns List.
QStringList &SplitAtSeparator(const QString &Text, const QString &Separator, QStringList &List);
// The pieces joined with Replacement; Text itself when there are fewer than two.
QString ReplaceSeparator(const QString &Text, const QString &Separator, const QString &Replacement);
// Draws the characters before Start (1-based), then Length characters in a
// font two thirds as high, raised (or lowered), then the rest; returns the
// width used.
int TextOutSuperscript(Canvas &ACanvas, int X, int Y, bool Lowered, int Length, int Start, const QString &Text);
// Value in Mask; an exponent "E" becomes " × 10" and a raised exponent of
// up to three characters. Returns the width used.
int DrawScientificNumber(Canvas &ACanvas, int X, int Y, const QString &Mask, double Value);
// Removes every "²"; a text without one gets it before its last character.
QString ToggleUnitSquare(const QString &Text);

// A label of the report pages in the interface language.
inline QString ReportText(const char *source) { return QCoreApplication::translate("Report", source); }

} // namespace brv
