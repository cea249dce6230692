#pragma once
// The conversation between the program and brivanto-metafile: the program
// writes the metafile to the child's standard input and starts it with
//
//   brivanto-metafile wmf|emf MAX_PIXELS MEMORY_BYTES CPU_SECONDS
//
// The child answers on standard output with MetafileReplyStart and then
// either "P <width> <height> <frame width> <frame height>\n" and width x
// height pixels of four bytes (0xffRRGGBB, rows top to bottom, as
// QImage::Format_RGB32 holds them in memory), or "E <word>\n" with the word
// of a MetafileRefusal. The frame is the picture's own size in pixels, no
// smaller than the pixels, which may have been drawn smaller. The program
// ships its own helper, so a reply of any other form is damaged. A word
// that the reader does not know counts as "damaged", so new refusals keep
// the reply readable by an older program.
// Both sides include this header, the helper without linking anything of
// the program, so it needs nothing but QtCore.
#include <QByteArray>

namespace brv {

inline const QByteArray MetafileReplyStart = QByteArrayLiteral("BRVMF 1\n");

/// The longest side of a rendered metafile, in pixels.
inline constexpr int MaxMetafileSide = 16384;

/// Why a metafile gave no picture.
/// Painting: drawing the picture would write more pixels than the renderer
/// may (MaxMetafilePaintPerPixel), even at the smallest size it draws at.
enum class MetafileRefusal { None, Damaged, NoExtent, TooLarge, Shape, Memory, Painting };

inline const char *MetafileRefusalWord(MetafileRefusal r)
{
    switch (r) {
    case MetafileRefusal::None: return "none";
    case MetafileRefusal::Damaged: return "damaged";
    case MetafileRefusal::NoExtent: return "noextent";
    case MetafileRefusal::TooLarge: return "toolarge";
    case MetafileRefusal::Shape: return "shape";
    case MetafileRefusal::Memory: return "memory";
    case MetafileRefusal::Painting: return "painting";
    }
    return "damaged";
}

/// The refusal of a word; Damaged for a word that is none of them.
inline MetafileRefusal MetafileRefusalFromWord(const QByteArray &word)
{
    for (const MetafileRefusal r : {MetafileRefusal::NoExtent, MetafileRefusal::TooLarge, MetafileRefusal::Shape,
                                    MetafileRefusal::Memory, MetafileRefusal::Painting})
        if (word == MetafileRefusalWord(r))
            return r;
    return MetafileRefusal::Damaged;
}

} // namespace brv
