#pragma once

class QTextBlockFormat;

// A paragraph's indents as the chapter editor's ruler shows them, in points: the first line's
// from the margin, the other lines' from the first line's (negative when they stand left of
// it), the right one from the right margin. A hanging indent is a first line at 0 and the
// others further in.
struct ParagraphIndents {
    double firstLine = 0;
    double left = 0;
    double right = 0;

    static ParagraphIndents of(const QTextBlockFormat& format);
    void applyTo(QTextBlockFormat& format) const;
};
