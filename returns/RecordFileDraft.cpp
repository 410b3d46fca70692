/*
 * Builds a client's draft of a record-file return as HTML and prints it to PDF. html writes a
 * heading table, then one list for each DraftList, then the totals no list shows. lista keeps the
 * declared records of its type and closes them with the declarant record's totals. escribe reads
 * the return's declared records and hands the page with its header and huella line to DraftPages.
 * escribeDondeElija first asks where to save, suggesting the name from nombre.
 */
#include "returns/RecordFileDraft.h"

#include "returns/AgencyFile.h"
#include "returns/DeclaredRecords.h"
#include "returns/DraftPages.h"
#include "returns/RecordFile.h"
#include "returns/ReturnFile.h"
#include "framework/Prompts.h"

#include <QDate>
#include <QDir>

namespace draft {

namespace {

QString e(const QString& texto) {
    // Every caption and value goes through this before entering the markup, so an ampersand or
    // angle bracket in a name shows as typed.
    return texto.toHtmlEscaped();
}

QString periodo(const returns::DeclaredRecords& d) {
    // A code found among the file's periods gives its caption and year, such as "1T- primer
    // trimestre de 2026"; a return of the year has no periods and gives "Ejercicio 2026".
    for (const periods::Period& p : d.fichero->periodos)
        if (d.entrada.periodo == QLatin1String(p.code))
            return QStringLiteral("%1 de %2").arg(QString::fromUtf8(p.caption)).arg(d.entrada.ejercicio);
    return QStringLiteral("Ejercicio %1").arg(d.entrada.ejercicio);
}

// Figures line up on the right.
bool aLaDerecha(const layout::Table& tabla, const char* campo) {
    using enum layout::Kind;
    // The first row whose source is the field decides its alignment. A field the table lacks is
    // left-aligned.
    for (const layout::Row& fila : tabla.rows)
        if (qstrcmp(fila.source, campo) == 0)
            return fila.kind == Amount || fila.kind == Signed || fila.kind == Unsigned ||
                   fila.kind == Count || fila.kind == Percent;
    return false;
}

QString celda(const QString& texto, bool derecha, const char* etiqueta = "td") {
    // For example, celda("12,50", true) gives <td align="right" nowrap>12,50</td>, with the text
    // escaped.
    return QStringLiteral("<%1%2>%3</%1>")
        .arg(QLatin1String(etiqueta),
             derecha ? QStringLiteral(" align=\"right\" nowrap") : QString(), e(texto));
}

// The caption of what a total adds: the heading of the column that shows it in a list.
QString tituloDe(const returns::RecordFile& fichero, const layout::Total& total) {
    // A total without a summed field counts records. Otherwise it takes the heading of the first
    // list column showing that field, and the raw field name when no list shows it.
    if (!*total.sum)
        return QStringLiteral("Número de registros");
    for (const returns::DraftList& l : fichero.borrador)
        for (const returns::DraftColumn& c : l.columnas)
            if (qstrcmp(c.campo, total.sum) == 0)
                return QString::fromUtf8(c.titulo);
    return QString::fromUtf8(total.sum);
}

QString lista(const returns::DeclaredRecords& d, const returns::DraftList& l) {
    // l.registro indexes the file's tables, so it must lie within registros.
    const layout::Table& tabla = d.fichero->registros[size_t(l.registro)];
    QString t = QStringLiteral("<h2>%1</h2>").arg(e(QString::fromUtf8(l.titulo)));
    t += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                        "style=\"border-collapse: collapse; border-color: #999999\"><thead><tr>");
    for (const returns::DraftColumn& c : l.columnas)
        t += celda(QString::fromUtf8(c.titulo), aLaDerecha(tabla, c.campo), "th");
    t += QStringLiteral("</tr></thead>");
    int filas = 0;
    // Records are shown in file order, keeping only those of this list's type.
    for (const returns::DeclaredRecord& r : d.registros) {
        if (r.tipo != l.registro)
            continue;
        ++filas;
        t += QStringLiteral("<tr>");
        for (const returns::DraftColumn& c : l.columnas)
            t += celda(r.valor(QString::fromUtf8(c.campo)), aLaDerecha(tabla, c.campo));
        t += QStringLiteral("</tr>");
    }
    // An empty list still shows one row, spanning every column.
    if (filas == 0)
        t += QStringLiteral("<tr><td colspan=\"%1\">Ninguno</td></tr>").arg(l.columnas.size());
    // The totals the declarant record states for this list, under their columns.
    QString numero;
    QHash<QString, QString> sumas;
    // Among this type's totals, a count lands in numero (the last one wins) and each sum is keyed
    // by the field it adds. Every value comes from the declarant record.
    for (const layout::Total& total : d.fichero->totales) {
        if (total.type != l.registro)
            continue;
        const QString valor = d.declarante().valor(QString::fromUtf8(total.field));
        if (*total.sum)
            sumas.insert(QString::fromUtf8(total.sum), valor);
        else
            numero = valor;
    }
    // A summed column shows its sum on the right, and the first column, when not summed, shows the
    // count as "Total (12)". If the first column is itself summed, the count does not appear.
    if (!numero.isEmpty() || !sumas.isEmpty()) {
        t += QStringLiteral("<tr class=\"total\">");
        for (size_t i = 0; i < l.columnas.size(); ++i) {
            const QString campo = QString::fromUtf8(l.columnas[i].campo);
            if (sumas.contains(campo))
                t += celda(sumas.value(campo), true);
            else if (i == 0)
                t += celda(QStringLiteral("Total (%1)").arg(numero), false);
            else
                t += QStringLiteral("<td></td>");
        }
        t += QStringLiteral("</tr>");
    }
    return t + QStringLiteral("</table>");
}

// Totals of the whole file rather than of one list (340's books).
QString totalesDelFichero(const returns::DeclaredRecords& d) {
    QString t;
    for (const layout::Total& total : d.fichero->totales) {
        bool deUnaLista = false;
        // A total belongs to a list when any list shows its record type; only the others are
        // listed here.
        for (const returns::DraftList& l : d.fichero->borrador)
            deUnaLista = deUnaLista || l.registro == total.type;
        if (!deUnaLista)
            t += QStringLiteral("<tr><td class=\"etiqueta\">%1</td><td align=\"right\">%2</td></tr>")
                     .arg(e(tituloDe(*d.fichero, total)),
                          e(d.declarante().valor(QString::fromUtf8(total.field))));
    }
    // Without such totals nothing is added, not even the heading.
    return t.isEmpty() ? t
                       : QStringLiteral("<h2>Totales de la declaración</h2><table cellpadding=\"2\">") +
                             t + QStringLiteral("</table>");
}

} // namespace

QString html(const returns::DeclaredRecords& d) {
    const returns::DeclaredRecord& declarante = d.declarante();
    QString t = QStringLiteral(
        "<html><head><style>"
        "h1 { font-size: 15pt; } h2 { font-size: 12pt; margin-top: 12px; }"
        "th { font-weight: normal; font-style: italic; background-color: #eeeeee; }"
        "tr.total td { font-weight: bold; }"
        "td.etiqueta { color: #555555; }"
        "</style></head><body>");
    t += QStringLiteral("<h1>Borrador del modelo %1</h1>").arg(d.fichero->modelo);
    t += QStringLiteral("<table cellpadding=\"2\">");
    // Values are escaped but labels are not; every label passed here is a fixed string.
    const auto dato = [&](const QString& etiqueta, const QString& valor) {
        t += QStringLiteral("<tr><td class=\"etiqueta\">%1</td><td>%2</td></tr>")
                 .arg(etiqueta, e(valor));
    };
    dato(QStringLiteral("Declarante"), declarante.valor(QStringLiteral("NOMBRE")));
    dato(QStringLiteral("NIF"), declarante.valor(QStringLiteral("NIF")));
    dato(QStringLiteral("Período"), periodo(d));
    dato(QStringLiteral("Declaración"), history::nombreClase(d.entrada.clase));
    // The date is the day the draft is produced, not a date read from the return.
    dato(QStringLiteral("Fecha"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    t += QStringLiteral("</table>");
    for (const returns::DraftList& l : d.fichero->borrador)
        t += lista(d, l);
    return t + totalesDelFichero(d) + QStringLiteral("</body></html>");
}

void escribe(db::Database& database, ReturnFile& declaracion, const QString& pdf) {
    const returns::DeclaredRecords d = returns::declaredRecords(declaracion);
    const returns::DeclaredRecord& declarante = d.declarante();
    DraftPages paginas(pdf, QStringLiteral("Borrador modelo %1").arg(d.fichero->modelo),
                       QPageLayout::Landscape);
    // One entry holds the page body, the header line with model, period, name and NIF, and
    // huella's result for the entry.
    paginas.anade({html(d),
                   QStringLiteral("Borrador · Modelo %1 · %2 · %3 (%4)")
                       .arg(d.fichero->modelo, periodo(d),
                            declarante.valor(QStringLiteral("NOMBRE")),
                            declarante.valor(QStringLiteral("NIF"))),
                   huella(database, d.entrada)});
    paginas.termina();
}

void escribeDondeElija(framework::Prompts& prompts, db::Database& database,
                       const QString& carpeta, ReturnFile& declaracion) {
    // The suggested file is nombre's result in carpeta. An empty answer means the user gave up,
    // and nothing is written.
    const QString pdf =
        prompts.saveFileName({QStringLiteral("Borrador PDF"), carpeta, nombre(database, declaracion),
                              QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")});
    if (pdf.isEmpty())
        return;
    escribe(database, declaracion, pdf);
    // The user is told only after escribe returns, with the path in the platform's separators.
    prompts.written(QStringLiteral("Borrador grabado en : ") + QDir::toNativeSeparators(pdf), pdf);
}

QString nombre(db::Database& database, ReturnFile& declaracion) {
    const history::Entrada e = declaracion.entradaHistorial();
    // For year 2026, period "1T" and model "349", nombreCopia is given "2026_1T.349", and ".pdf"
    // is appended to what it returns.
    return agency::nombreCopia(
               database, e.contribuyente,
               QStringLiteral("%1_%2.%3").arg(e.ejercicio).arg(e.periodo, e.modelo)) +
           QStringLiteral(".pdf");
}

} // namespace draft
