#pragma once
// The reply of brivanto-xlsreader, which the data and well imports read.
// The reader is started as
//
//   brivanto-xlsreader FILE [COLUMNS]
//
// and writes to standard output the line XlsReplyStart, then one record per
// cell that holds something in the first COLUMNS columns (default 2), in
// order of row and column:
//
//   "C <row> <column> N <16 hex digits: the bits of the IEEE double>\n"
//   "C <row> <column> T <n>\n", n bytes of UTF-8 and "\n"
//
// and last XlsReplyEnd, or instead of it "E <reason> <a> <b>\n" with one of
// the reason words below. Both sides include this header; the reader links
// nothing of the program and no Qt, so it holds plain constants only.

namespace brv {

inline constexpr char XlsReplyStart[] = "BRVXLS 1\n";
inline constexpr char XlsReplyEnd[] = "END";
inline constexpr char XlsCellTag[] = "C";
inline constexpr char XlsErrorTag[] = "E";
inline constexpr char XlsNumberCell[] = "N";
inline constexpr char XlsTextCell[] = "T";

// Reasons of an "E" record and what its two numbers are.
inline constexpr char XlsReasonUnreadable[] = "unreadable"; // not a workbook
inline constexpr char XlsReasonMemory[] = "memory";         // the library ran out of memory
inline constexpr char XlsReasonNoSheet[] = "nosheet";       // no readable first worksheet
inline constexpr char XlsReasonDeclared[] = "declared";     // rows a and columns b beyond the format
inline constexpr char XlsReasonCell[] = "cell";             // a damaged cell in row a

// The largest worksheet of the .xls format.
inline constexpr unsigned int XlsMaxRows = 65536;
inline constexpr unsigned short XlsMaxColumns = 256;
// The columns written when the reader is given no count: a data list's two.
inline constexpr unsigned short XlsDefaultColumns = 2;

} // namespace brv
