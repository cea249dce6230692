#pragma once
// The texts of a metafile as character data of the converters' SVG. Both
// converters copy a text into their markup as it stands: libwmf writes
// "R&D" or "Q < 5 l/s > 2" unescaped (and garbles a text of 128 characters
// or more), libemf2svg writes a text into a CDATA section, which its first
// "]]>" ends. Such common labels made the SVG ill-formed and the picture
// refused; a text that spelt markup became markup. libemf2svg writes a
// font's name into an attribute as it stands, with the same result for a
// font such as "A&B Sans". Here each text and font name reaches the SVG
// escaped, so that a label is drawn as the label it is, whatever it says.
// (libwmf writes the name of a font of its own in place of the
// metafile's.)
#include <QByteArray>
#include <QList>

struct _wmfAPI;
struct _wmfDrawText_t;

namespace brv {

/// Takes over the text output of libwmf's SVG device for the lifetime of
/// the object (one at a time in a thread): the device writes a short token
/// for each text, after the player has laid the text out with its own
/// metrics, and restore() puts the escaped texts in place of the tokens.
class WmfSvgTexts {
public:
    explicit WmfSvgTexts(_wmfAPI *api);
    ~WmfSvgTexts();
    WmfSvgTexts(const WmfSvgTexts &) = delete;
    WmfSvgTexts &operator=(const WmfSvgTexts &) = delete;

    /// svg with the texts written into it, UTF-8 and escaped.
    QByteArray restore(const QByteArray &svg) const;

private:
    static void drawText(_wmfAPI *api, _wmfDrawText_t *text);

    _wmfAPI *m_api;
    void (*m_deviceDrawText)(_wmfAPI *, _wmfDrawText_t *);
    QList<QByteArray> m_texts; // escaped, by token number
};

/// An enhanced metafile as libemf2svg is given it, and what its SVG needs
/// put back. Its text records come out as sound CDATA: every "]]>" of a
/// text loses its ">" to a stand-in, and ANSI texts (which libemf2svg
/// writes with a space for every byte beyond ASCII) become Unicode texts of
/// the same characters (Windows-1252). Characters that XML cannot hold
/// become spaces, as in the texts of a WMF. The face name of each font
/// (which libemf2svg writes into an attribute as it stands) becomes a
/// token, the name is kept escaped. A text or font record that does not
/// hold its text or name is left out, and the metafile ends with the last
/// record that can be told apart from the next: what the converter would
/// find beyond it was never made safe.
struct EmfForSvg {
    QByteArray emf;
    QList<QByteArray> fontNames; // escaped, by token number
};
EmfForSvg EmfWithSafeTexts(const QByteArray &emf);

/// The SVG of such a metafile with the font names in place of their tokens
/// and the ">" of every "]]>" back in place.
QByteArray RestoreEmfSvg(const QByteArray &svg, const QList<QByteArray> &fontNames);

} // namespace brv
