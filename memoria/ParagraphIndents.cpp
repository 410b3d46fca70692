#include "memoria/ParagraphIndents.h"

#include "richtext/RtfUnits.h"

#include <QTextBlockFormat>

namespace {

// Qt keeps a block's indents in pixels, as the chapters' RTF is read into them; twenty twips
// make a point.
constexpr double kPixelsPerPoint = 20.0 / richtext::kTwipsPerPixel;

} // namespace

// Qt indents every line by the left margin and the first line by the text indent beyond it.
ParagraphIndents ParagraphIndents::of(const QTextBlockFormat& format) {
    return {(format.leftMargin() + format.textIndent()) / kPixelsPerPoint,
            -format.textIndent() / kPixelsPerPoint, format.rightMargin() / kPixelsPerPoint};
}

void ParagraphIndents::applyTo(QTextBlockFormat& format) const {
    format.setLeftMargin((firstLine + left) * kPixelsPerPoint);
    format.setTextIndent(-left * kPixelsPerPoint);
    format.setRightMargin(right * kPixelsPerPoint);
}
