/*
 * Recalculates and composes a memoria's notes from a TDMMemorias module. Both steps first locate
 * the memoria in QMaestro and throw when it does not exist. Composing walks the chapters in order
 * and reads each chapter's RTF text. It replaces the formula placeholders through TextoFormula,
 * which reads the chapter that is current at that moment. The joined document is saved atomically
 * with QSaveFile.
 */
#include "memoria/ObtenMemoria.h"

#include "memoria/SustituyeFormulas.h"
#include "memoria/TDMMemorias.h"
#include "richtext/Rtf.h"
#include "util/Error.h"
#include "util/UUtiles.h"

#include <QDir>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

const QString kDiezBlancos(10, u' ');

void localiza(TDMMemorias& dm, int memoria) {
    if (!dm.QMaestro.locate(QStringLiteral("MEMORIA"), {memoria}))
        throw tributra::Error(QStringLiteral("No existe la memoria %1").arg(memoria));
}

// Ten blanks, the chapter's number and title; ten blanks and forty asterisks below.
void cabecera(QTextCursor& fin, const QString& numero, const QString& titulo) {
    fin.insertText(kDiezBlancos + numero + u' ' + titulo, QTextCharFormat());
    fin.insertBlock(QTextBlockFormat(), QTextCharFormat());
    fin.insertText(kDiezBlancos + QString(40, u'*'), QTextCharFormat());
    fin.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

} // namespace

bool RecalculaMemoria(TDMMemorias& dm, int memoria, const TDMMemorias::PideImporte& pide) {
    localiza(dm, memoria);
    // Every chapter, whichever one the form had in hand.
    dm.QCapitulos.first();
    return dm.CalculaMemoria(memoria, pide);
}

QString ComponMemoria(TDMMemorias& dm, int memoria, bool cabeceras) {
    localiza(dm, memoria);
    QTextDocument completa;
    QTextCursor fin(&completa);
    for (dm.QCapitulos.first(); !dm.QCapitulos.eof(); dm.QCapitulos.next()) {
        // Each chapter starts a paragraph of its own.
        if (!fin.block().text().isEmpty())
            fin.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (cabeceras)
            cabecera(fin, dm.QCapitulos.field(QStringLiteral("CAPITULO")).asString(),
                     dm.QCapitulos.field(QStringLiteral("TITULO")).asString());
        QTextDocument capitulo;
        const QByteArray texto = dm.QCapitulos.field(QStringLiteral("TEXTO")).asBytes();
        if (!texto.isEmpty())
            (void)richtext::readRtf(texto, capitulo);
        // Runs while this chapter is current, which TextoFormula relies on to pick the chapter's
        // stored amounts.
        SustituyeFormulas(capitulo, [&dm](int n) { return dm.TextoFormula(n); });
        fin.insertFragment(QTextDocumentFragment(&capitulo));
    }

    const QString fichero = QDir::current().filePath(
        QStringLiteral("memoria%1.txt").arg(UUtiles::CerosIzquierda(QString::number(memoria), 3)));
    QSaveFile f(fichero);
    // QSaveFile replaces an existing file only on commit, so a failed write leaves the earlier
    // composition in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(richtext::writeRtf(completa)) < 0 || !f.commit())
        throw tributra::Error(QStringLiteral("No se puede guardar %1").arg(fichero),
                              f.errorString());
    return fichero;
}
