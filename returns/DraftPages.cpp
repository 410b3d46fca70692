/*
 * Writes a PDF of several HTML documents for the client through QPdfWriter into a QSaveFile. The
 * constructor opens the file and starts painting. `anade` paginates each document into the space
 * between its head and foot. `termina` must be called to end painting and commit. Without it, the
 * destructor only ends the painter and the uncommitted file is discarded. `huella` gives the foot
 * line about the stored file.
 */
#include "returns/DraftPages.h"

#include "returns/History.h"
#include "util/Error.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace draft {

DraftPages::DraftPages(const QString& pdf, const QString& titulo,
                       QPageLayout::Orientation orientacion)
    : pdf_(pdf), fichero_(std::make_unique<QSaveFile>(pdf)) {
    if (!fichero_->open(QIODevice::WriteOnly))
        throw tributra::Error(QStringLiteral("No se puede escribir %1").arg(pdf));
    // The writer paints into the QSaveFile, so `fichero_` must outlive it; members are destroyed
    // in reverse order of declaration.
    writer_ = std::make_unique<QPdfWriter>(fichero_.get());
    painter_ = std::make_unique<QPainter>();
    writer_->setPageSize(QPageSize(QPageSize::A4));
    writer_->setPageOrientation(orientacion);
    writer_->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer_->setResolution(300);
    writer_->setTitle(titulo);
    writer_->setCreator(QStringLiteral("Tributra"));
    if (!painter_->begin(writer_.get()))
        throw tributra::Error(QStringLiteral("No se puede escribir %1").arg(pdf));
    QFont letra = painter_->font();
    letra.setPointSizeF(8);
    painter_->setFont(letra);
}

DraftPages::~DraftPages() {
    // Reached without `termina` after an error: painting is ended but nothing is committed.
    if (painter_->isActive())
        painter_->end();
}

void DraftPages::anade(const Documento& d) {
    QPainter& painter = *painter_;
    const QRectF area(QPointF(0, 0),
                      writer_->pageLayout().paintRectPixels(writer_->resolution()).size());
    const qreal linea = painter.fontMetrics().height();
    // Two lines are taken for the head and three for the foot and page number, so each page keeps
    // what is left for the body.
    const qreal alto = area.height() - 5 * linea; // a head of two lines, a foot of three

    QTextDocument documento;
    documento.documentLayout()->setPaintDevice(writer_.get());
    QFont base = documento.defaultFont();
    base.setPointSizeF(9);
    documento.setDefaultFont(base);
    // Paginated, so a table's heading rows are repeated on every page it runs over.
    documento.setPageSize(QSizeF(area.width(), alto));
    documento.setHtml(d.html);

    const int paginas = documento.pageCount();
    for (int n = 0; n < paginas; ++n) {
        // `vacio_` stops a blank first page; after that, each page of each document starts a new
        // one.
        if (!vacio_)
            writer_->newPage();
        vacio_ = false;
        if (!d.cabecera.isEmpty()) {
            painter.drawText(QRectF(0, 0, area.width(), linea), Qt::AlignLeft, d.cabecera);
            painter.drawLine(QPointF(0, 1.3 * linea), QPointF(area.width(), 1.3 * linea));
        }
        painter.save();
        // Page n shows the document's slice from n·alto to (n+1)·alto, moved up to sit two lines
        // below the top. With alto 1000 and n 1, document y 1000 lands at 2·linea.
        painter.translate(0, 2 * linea - n * alto);
        documento.drawContents(&painter, QRectF(0, n * alto, area.width(), alto));
        painter.restore();
        const qreal y = area.height() - 2 * linea;
        if (!d.pie.isEmpty()) {
            painter.drawLine(QPointF(0, y - 0.3 * linea), QPointF(area.width(), y - 0.3 * linea));
            painter.drawText(QRectF(0, y, area.width(), linea), Qt::AlignLeft, d.pie);
        }
        if (d.numerado)
            painter.drawText(QRectF(0, y + linea, area.width(), linea), Qt::AlignRight,
                             QStringLiteral("Página %1 de %2").arg(n + 1).arg(paginas));
    }
}

void DraftPages::termina() {
    // The file is committed only if painting ended cleanly, so a broken PDF never replaces an
    // earlier one.
    if (!painter_->end() || !fichero_->commit())
        throw tributra::Error(QStringLiteral("No se puede escribir %1").arg(pdf_));
}

QString huella(db::Database& database, const history::Entrada& clave) {
    try {
        if (const auto ultimo = history::ultima(database, clave.contribuyente, clave.modelo,
                                                clave.ejercicio, clave.periodo))
            return QStringLiteral("Fichero grabado el %1, SHA-256 %2")
                .arg(ultimo->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")), ultimo->sha256);
    } catch (const tributra::Error&) {
        // A database of an earlier version keeps no history.
    }
    return QStringLiteral("Sin fichero grabado para esta declaración");
}

} // namespace draft
