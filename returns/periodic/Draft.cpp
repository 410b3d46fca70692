/*
 * Builds the client's draft of a periodic return as HTML and writes it out as a PDF. html reopens
 * the module's look-ups for the taxpayer's name, NIF and tax office, then prints the form's pages
 * in the Ficha's order. Each group becomes a table whose cells show a box's number, its field text
 * and a star when the box is computed. It ends with the result, the kind of declaration and
 * today's date. escribe hands that HTML to DraftPages with a header line and the `huella` of the
 * return file's history entry. nombre builds the PDF's name from the return file's name.
 */
#include "returns/periodic/Draft.h"

#include "config/TDMMain.h"
#include "returns/DraftPages.h"
#include "returns/History.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/PeriodicReturn.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QDate>

namespace draft {

namespace {

QString e(const QString& texto) {
    // Every text taken from records or tables is escaped before it goes into the HTML, so a name
    // holding '&' or '<' prints as written.
    return texto.toHtmlEscaped();
}

// "&Liquidacion (3)": the page's title without its accelerator.
QString titulo(const char* conAcelerador) {
    QString t = QString::fromUtf8(conAcelerador);
    // "&Liquidacion (3)" becomes "Liquidacion (3)"; every '&' is removed, not only the first.
    return t.remove(u'&').trimmed();
}

QString periodo(PeriodicReturn& dm) {
    const PeriodicReturn::Model& m = dm.model();
    // A yearly model names only the year.
    if (!m.conPeriodo())
        return QStringLiteral("Ejercicio %1").arg(dm.ejercicio());
    const QString codigo = dm.QMaestro.field(QStringLiteral("PERIODO")).asString();
    // The stored code is matched against the model's periods to get its caption; an unknown code
    // is printed as it stands.
    for (const periods::Period& p : m.periodos)
        if (codigo == QLatin1String(p.code))
            return QStringLiteral("%1 de %2").arg(QString::fromUtf8(p.caption)).arg(dm.ejercicio());
    return codigo;
}

// A box as the form shows it: its number and its text; computed ones marked.
QString casilla(PeriodicReturn& dm, const char* numero) {
    const layout::Row* fila = dm.diseno().casilla(QLatin1String(numero));
    const db::Field* campo = fila ? dm.QMaestro.findField(QLatin1String(fila->source)) : nullptr;
    // A number missing from the design, or whose field the master record lacks, gives an empty
    // cell instead of an error.
    if (!campo)
        return {};
    // Computed boxes get a trailing star, and the others get blanks in its place.
    const bool calculada = dm.calculadas().computes(campo->name());
    return QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2%3")
        .arg(QLatin1String(numero), e(campo->text()),
             calculada ? QStringLiteral("&nbsp;*") : QStringLiteral("&nbsp;&nbsp;"));
}

QString grupo(PeriodicReturn& dm, const BoxGroup& g) {
    size_t columnas = g.headings.size();
    // The widest of the headings and of every row sets the column count, so all rows get the same
    // cells; 2 headings and a row of 3 boxes give 3 columns.
    for (const BoxGroup::Row& r : g.rows)
        columnas = std::max(columnas, r.boxes.size());
    QString t;
    if (*g.title)
        t += QStringLiteral("<p class=\"grupo\">%1</p>").arg(e(QString::fromUtf8(g.title)));
    t += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">");
    if (!g.headings.empty()) {
        t += QStringLiteral("<thead><tr><th></th>");
        for (const char* h : g.headings)
            t += QStringLiteral("<th align=\"right\">%1</th>").arg(e(QString::fromUtf8(h)));
        t += QStringLiteral("</tr></thead>");
    }
    for (const BoxGroup::Row& r : g.rows) {
        t += QStringLiteral("<tr><td>%1</td>")
                 .arg(e(QString::fromUtf8(r.caption)).replace(u'\n', QStringLiteral("<br>")));
        for (size_t c = 0; c < columnas; ++c)
            t += QStringLiteral("<td align=\"right\" nowrap>%1</td>")
                     .arg(c < r.boxes.size() && *r.boxes[c] ? casilla(dm, r.boxes[c]) : QString());
        t += QStringLiteral("</tr>");
    }
    return t + QStringLiteral("</table>");
}

struct Identidad {
    QString nombre;
    QString nif;
    QString administracion;
};

Identidad identidad(PeriodicReturn& dm) {
    // Both look-ups are closed and reopened so they read the taxpayer of the record now on screen.
    for (db::DataSet* ds : {&dm.xContribuyente, &dm.xAgencia}) {
        ds->close();
        ds->open();
    }
    Identidad i;
    if (!dm.xContribuyente.isEmpty()) {
        i.nif = dm.xContribuyente.field(QStringLiteral("NIF")).asString().trimmed();
        // Surname and name are joined with a space and trimmed again, so a missing part leaves no
        // stray space.
        i.nombre = (dm.xContribuyente.field(QStringLiteral("APELLIDOS")).asString().trimmed() +
                    u' ' + dm.xContribuyente.field(QStringLiteral("NOMBRE")).asString().trimmed())
                       .trimmed();
    }
    if (!dm.xAgencia.isEmpty())
        i.administracion = dm.xAgencia.field(QStringLiteral("TITULO_ADMON")).asString().trimmed();
    return i;
}

} // namespace

QString html(PeriodicReturn& dm) {
    const PeriodicReturn::Model& m = dm.model();
    // Dereferences the design's ficha, so this applies only to a model that states one.
    const Ficha& ficha = *dm.diseno().ficha;
    const Identidad quien = identidad(dm);
    QString t = QStringLiteral(
        "<html><head><style>"
        "h1 { font-size: 15pt; } h2 { font-size: 12pt; margin-top: 12px; }"
        "p.grupo { font-weight: bold; margin-top: 8px; }"
        "th { font-weight: normal; font-style: italic; }"
        "td.etiqueta { color: #555555; }"
        "</style></head><body>");
    t += QStringLiteral("<h1>Borrador del modelo %1</h1><p>%2</p>")
             .arg(m.modelo, e(QString::fromUtf8(ficha.titulo).simplified()));
    t += QStringLiteral("<table cellpadding=\"2\">");
    const auto dato = [&](const QString& etiqueta, const QString& valor) {
        t += QStringLiteral("<tr><td class=\"etiqueta\">%1</td><td>%2</td></tr>")
                 .arg(etiqueta, e(valor));
    };
    dato(QStringLiteral("Contribuyente"), quien.nombre);
    dato(QStringLiteral("NIF"), quien.nif);
    dato(QStringLiteral("Administración"), quien.administracion);
    dato(QStringLiteral("Período"), periodo(dm));
    dato(QStringLiteral("Declaración"), history::nombreClase(dm.clase()));
    t += QStringLiteral("</table>");

    for (const Ficha::Pagina& p : ficha.paginas) {
        t += QStringLiteral("<h2>%1</h2>").arg(e(titulo(p.titulo)));
        for (const BoxGroup* g : p.grupos)
            t += grupo(dm, *g);
    }

    t += QStringLiteral("<h2>Resultado de la declaración</h2><table cellpadding=\"2\">");
    // The result line is left out when the model names no result box.
    if (const PeriodicReturn::Resultado r = dm.resultado(); !r.casilla.isEmpty())
        dato(QStringLiteral("Resultado (casilla %1)").arg(r.casilla), util::formatAmount(r.importe));
    if (!ficha.tipos.empty())
        dato(QStringLiteral("Tipo de declaración"),
             ficha.tipo(dm.QMaestro.field(QStringLiteral("TIPO")).asString()));
    dato(QStringLiteral("Fecha"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    t += QStringLiteral("</table><p>* casilla calculada</p></body></html>");
    return t;
}

void escribe(PeriodicReturn& dm, const QString& pdf) {
    const Identidad quien = identidad(dm);
    DraftPages paginas(pdf, QStringLiteral("Borrador modelo %1").arg(dm.model().modelo));
    // One set of pages: the HTML body, a header with the model, period and taxpayer, and the
    // huella for the return file's history entry; termina then finishes the PDF.
    paginas.anade({html(dm),
                   QStringLiteral("Borrador · Modelo %1 · %2 · %3 (%4)")
                       .arg(dm.model().modelo, periodo(dm), quien.nombre, quien.nif),
                   huella(dm.DMMain.Database, PeriodicReturnFile(dm).entradaHistorial())});
    paginas.termina();
}

QString nombre(PeriodicReturn& dm) {
    // The year and an underscore are passed to PeriodicReturnFile::nombre as a prefix, and ".pdf"
    // is appended to what it returns.
    return PeriodicReturnFile(dm).nombre(QStringLiteral("%1_").arg(dm.ejercicio())) +
           QStringLiteral(".pdf");
}

} // namespace draft
