/*
 * Builds one letter per party declared in a model 347 and writes them all to one PDF, a page each.
 * The template is read from the working folder or the built-in resource and decoded from UTF-8, or
 * from Windows-1252 when that fails. Each party's fields are the shared ones (declarant, date,
 * place, signatory) plus its own (name, tax number, key, quarters, amount) and a postal address,
 * found first in the books' subaccounts and then in the taxpayer register. Every letter is filled
 * in before the PDF is opened, so a template naming an unknown field stops the run with nothing
 * written.
 */
#include "returns/informative/Letters347.h"

#include "config/TDMMain.h"
#include "db/Statement.h"
#include "returns/AgencyFile.h"
#include "returns/DeclaredRecords.h"
#include "returns/DraftPages.h"
#include "returns/informative/TDMM347.h"
#include "util/Error.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <QStringDecoder>

namespace letters347 {

namespace {

// Looked up first in the working folder, then under ":/cartas/" in the program's resources.
const QString kPlantilla = QStringLiteral("carta347.txt");
// The record of a declared party (the premises' are not written to).
constexpr int kDeclarado = 1;

// What the operations of each key are, as the letter names them.
QString operaciones(const QString& clave) {
    static const QHash<QString, QString> kOperaciones = {
        {QStringLiteral("A"), QStringLiteral("compras que les hemos hecho")},
        {QStringLiteral("B"), QStringLiteral("ventas que les hemos hecho")},
        {QStringLiteral("C"), QStringLiteral("cobros por cuenta de terceros")},
        {QStringLiteral("D"), QStringLiteral("adquisiciones al margen de nuestra actividad "
                                             "empresarial")},
        {QStringLiteral("E"), QStringLiteral("subvenciones y ayudas")},
    };
    // A key outside A to E gives an empty string, so the letter's {OPERACIONES} is left blank
    // rather than failing.
    return kOperaciones.value(clave);
}

QString texto(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // hasError is set by any byte sequence that is not valid UTF-8; the same bytes are then read
    // again as Windows-1252.
    const QString t = utf8.decode(bytes);
    // Else written with a Windows editor.
    return utf8.hasError() ? util::fromWin1252(bytes) : t;
}

QString lee(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw tributra::Error(QStringLiteral("No se puede leer la plantilla de las cartas %1")
                                  .arg(QDir::toNativeSeparators(ruta)));
    // Dropping '\r' lets a template saved with CRLF endings split on '\n' exactly like one with LF
    // endings.
    return texto(f.readAll()).remove(u'\r');
}

// The lines arrive already HTML-escaped from carta, so tags added here are the only markup.
QString parrafo(const QStringList& lineas) {
    const bool cifras = std::all_of(lineas.begin(), lineas.end(),
                                    [](const QString& l) { return l.contains(u'\t'); });
    // A block turns into a table only when every one of its lines has a tab; if even one lacks a
    // tab, the whole block is a paragraph with <br> between lines and its tabs stay as text.
    if (!cifras)
        return QStringLiteral("<p>%1</p>").arg(lineas.join(QStringLiteral("<br>")));
    QString t = QStringLiteral("<table cellpadding=\"2\" style=\"margin-left: 30px\">");
    for (const QString& l : lineas) {
        // The caption is the text before the first tab and the figure is everything after it,
        // trimmed: "Primer trimestre\t1.234,56" becomes a row with "1.234,56" aligned right.
        const QString titulo = l.section(u'\t', 0, 0);
        const QString cifra = l.section(u'\t', 1).trimmed();
        t += QStringLiteral("<tr><td width=\"200\">%1</td><td align=\"right\">%2</td></tr>")
                 .arg(titulo, cifra);
    }
    return t + QStringLiteral("</table>");
}

// The words of a postal address that are there, joined by `separador`.
QString une(const QStringList& partes, const QString& separador) {
    // Parts that are blank after trimming are skipped, so no doubled separators appear: {"C/", "",
    // "Mayor"} joined by " " gives "C/ Mayor".
    QStringList hay;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            hay << p.trimmed();
    return hay.join(separador);
}

// The postal address of every party the office knows, by tax number: a taxpayer of the
// register by its address, else a counterpart of the declarant's books by the postal code
// its subaccount keeps. A party neither knows has none: the letter says nothing of it.
QHash<QString, QString> direcciones(TDMM347& dm) {
    // Subaccounts are read first and the register second, and QHash::insert replaces an existing
    // value, so for the same tax number the register's full address wins over a bare postal code.
    QHash<QString, QString> todas;
    TDMMain& main = dm.DMMain;
    // When the declarant's books cannot be opened, only the register is used.
    if (main.AbreContabilidad(dm.QMaestro.field(QStringLiteral("DECLARANTE")).asInteger())) {
        const TDMMain::CierraContabilidadAlSalir cierra(main);
        db::Statement q(main.DBConta, main.TConta);
        q.setSql(QStringLiteral("select CIF, COD_POSTAL from T_SUBCUENTAS where EMPRESA = :E "
                                "and EJERCICIO = :J and COD_POSTAL is not null"));
        q.setParam(QStringLiteral("E"), dm.EmpresaContable(dm.ejercicio()));
        q.setParam(QStringLiteral("J"), dm.ejercicio());
        // Only a postal code of exactly five characters counts. Tax numbers go through
        // NormalizaNIF so that spellings from the books and the register land on the same key.
        for (q.execute(); !q.eof(); q.next())
            if (const QString cp = q.field(1).asString().trimmed(); cp.size() == 5)
                todas.insert(UUtiles::NormalizaNIF(q.field(0).asString()),
                             QStringLiteral("C.P. ") + cp);
        q.close();
        main.TConta.commit();
    }
    db::Statement q(main.Database, main.TLocal);
    q.setSql(QStringLiteral("select NIF, SIGLAS, DOMICILIO, NUMERO, ESCALERA, PISO, PUERTA, "
                            "COD_POSTAL, MUNICIPIO, PROVINCIA from T_CONTRIBUYENTES "
                            "where NIF is not null"));
    for (q.execute(); !q.eof(); q.next()) {
        const auto c = [&q](int i) { return q.field(i).asString(); };
        // The street is built as "SIGLAS DOMICILIO NUMERO, ESCALERA PISO PUERTA", for example "C/
        // Mayor 3, 2 B". If the second half is blank, no comma is written.
        const QString calle = une({une({c(1), c(2), c(3)}, QStringLiteral(" ")),
                                   une({c(4), c(5), c(6)}, QStringLiteral(" "))},
                                  QStringLiteral(", "));
        // The postal code, town and province in brackets, for example "28001 Madrid (Madrid)"; a
        // blank province leaves out the brackets as well.
        const QString localidad =
            une({c(7), c(8), c(9).trimmed().isEmpty() ? QString() : u'(' + c(9).trimmed() + u')'},
                QStringLiteral(" "));
        // An entry whose address comes out fully blank is not inserted, so any postal code taken
        // from the books for that number is kept.
        if (const QString direccion = une({calle, localidad}, QStringLiteral("\n"));
            !direccion.isEmpty())
            todas.insert(UUtiles::NormalizaNIF(c(0)), direccion);
    }
    q.close();
    main.TLocal.commit();
    return todas;
}

// A declared party's fields: its own, the declarant's and the return's.
QHash<QString, QString> campos(const returns::DeclaredRecord& parte,
                               QHash<QString, QString> comunes,
                               const QHash<QString, QString>& direcciones) {
    // The holder's tax number, or the representative's when there is none. The address is looked
    // up with this value as it stands; a miss gives an empty {DIRECCION_DECLARADO}.
    QString nif = parte.valor(QStringLiteral("NIF_TITULAR"));
    if (nif.isEmpty())
        nif = parte.valor(QStringLiteral("NIF_REPRESENTANTE"));
    const QString clave = parte.valor(QStringLiteral("CLAVE"));
    // comunes is taken by value, so each party's fields go into its own copy and no party's values
    // carry over to the next letter.
    comunes.insert(QStringLiteral("DECLARADO"), parte.valor(QStringLiteral("DECLARADO")));
    comunes.insert(QStringLiteral("NIF_DECLARADO"), nif);
    comunes.insert(QStringLiteral("DIRECCION_DECLARADO"), direcciones.value(nif));
    comunes.insert(QStringLiteral("CLAVE"), clave);
    comunes.insert(QStringLiteral("OPERACIONES"), operaciones(clave));
    // The record's PRIMERO to CUARTO become {TRIMESTRE1} to {TRIMESTRE4}.
    const char* const trimestres[] = {"PRIMERO", "SEGUNDO", "TERCERO", "CUARTO"};
    for (int t = 0; t < 4; ++t)
        comunes.insert(QStringLiteral("TRIMESTRE%1").arg(t + 1),
                       parte.valor(QLatin1String(trimestres[t])));
    comunes.insert(QStringLiteral("IMPORTE"), parte.valor(QStringLiteral("IMPORTE")));
    return comunes;
}

QString municipio(TDMM347& dm, int contribuyente) {
    db::Statement q(dm.DMMain.Database, dm.DMMain.TLocal);
    q.setSql(QStringLiteral("select MUNICIPIO from T_CONTRIBUYENTES where CONTRIBUYENTE = :C"));
    q.setParam(QStringLiteral("C"), contribuyente);
    q.execute();
    // A taxpayer with no row in the register gives an empty {LOCALIDAD}.
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

QString plantilla(const QString& carpetaTrabajo) {
    const QString propia = QDir(carpetaTrabajo).filePath(kPlantilla);
    // An office's own template in the working folder takes priority over the one built into the
    // program.
    return lee(QFileInfo::exists(propia) ? propia : QStringLiteral(":/cartas/") + kPlantilla);
}

QString carta(const QString& plantilla, const QHash<QString, QString>& campos) {
    // Only upper-case letters, digits and underscores inside braces make a field, so text such as
    // "{nombre}" is printed literally.
    static const QRegularExpression kCampo(QStringLiteral("\\{([A-Z0-9_]+)\\}"));
    // Replaced in one pass, so a name holding braces is printed as it is.
    QString hecha;
    // desde marks the end of the last match; the text between matches is copied unchanged.
    qsizetype desde = 0;
    for (const QRegularExpressionMatch& m : kCampo.globalMatch(plantilla)) {
        const QString nombre = m.captured(1);
        if (!campos.contains(nombre))
            throw tributra::Error(
                QStringLiteral("La plantilla de las cartas nombra el campo {%1}, que no existe")
                    .arg(nombre));
        // For example, "Estimados {DECLARADO}:" with DECLARADO = "ACME SL" gives "Estimados ACME
        // SL:".
        hecha += plantilla.mid(desde, m.capturedStart() - desde) + campos.value(nombre);
        desde = m.capturedEnd();
    }
    hecha += plantilla.mid(desde);

    QString html = QStringLiteral("<html><body style=\"font-size: 11pt\">");
    QStringList lineas;
    // A blank or whitespace-only line closes the current paragraph. Runs of blank lines produce no
    // empty paragraphs, because an empty block is never emitted.
    for (const QString& linea : hecha.split(u'\n')) {
        if (!linea.trimmed().isEmpty()) {
            lineas << linea.toHtmlEscaped();
            continue;
        }
        if (!lineas.isEmpty())
            html += parrafo(lineas);
        lineas.clear();
    }
    // Emits the last block when the template does not end with a blank line.
    if (!lineas.isEmpty())
        html += parrafo(lineas);
    return html + QStringLiteral("</body></html>");
}

int escribe(TDMM347& dm, const QString& pdf) {
    // The template is read before any query runs, so a missing template fails first.
    const QString texto = plantilla(dm.DMMain.DirectorioTrabajo());
    const returns::DeclaredRecords d = returns::declaredRecords(dm);
    const returns::DeclaredRecord& declarante = d.declarante();
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    const QHash<QString, QString> comunes = {
        {QStringLiteral("DECLARANTE"), declarante.valor(QStringLiteral("NOMBRE"))},
        {QStringLiteral("NIF_DECLARANTE"), declarante.valor(QStringLiteral("NIF"))},
        {QStringLiteral("CONTACTO"), declarante.valor(QStringLiteral("CONTACTO"))},
        {QStringLiteral("TELEFONO"), declarante.valor(QStringLiteral("TELEFONO"))},
        {QStringLiteral("EJERCICIO"), QString::number(d.entrada.ejercicio)},
        {QStringLiteral("FECHA"),
         espanol.toString(QDate::currentDate(), QStringLiteral("d 'de' MMMM 'de' yyyy"))},
        {QStringLiteral("LOCALIDAD"), municipio(dm, d.entrada.contribuyente)},
        {QStringLiteral("FIRMANTE"), dm.QMaestro.field(QStringLiteral("FIRMANTE")).asString().trimmed()},
        {QStringLiteral("CARGO"), dm.QMaestro.field(QStringLiteral("CARGO")).asString().trimmed()},
    };
    const QHash<QString, QString> domicilios = direcciones(dm);
    QStringList cartas;
    // Only declared-party records become letters. Every letter is built before DraftPages is
    // created, so an unknown field throws before the PDF exists.
    for (const returns::DeclaredRecord& r : d.registros)
        if (r.tipo == kDeclarado)
            cartas << carta(texto, campos(r, comunes, domicilios));
    // A return with no declared parties produces no file at all.
    if (cartas.isEmpty())
        throw tributra::Error(QStringLiteral("El modelo 347 no declara a nadie a quien escribir"));

    draft::DraftPages paginas(pdf, QStringLiteral("Cartas del modelo 347"));
    for (const QString& c : cartas)
        paginas.anade({c, QString(), QString(), false});
    paginas.termina();
    // The count is what grabadas uses to word the message.
    return int(cartas.size());
}

// The file name is derived from the declarant by agency::nombreCopia, with "cartas347.pdf" as the
// suffix.
QString nombre(TDMM347& dm) {
    return agency::nombreCopia(dm.DMMain.Database,
                               dm.QMaestro.field(QStringLiteral("DECLARANTE")).asInteger(),
                               QStringLiteral("cartas347.pdf"));
}

QString grabadas(int cartas, const QString& pdf) {
    const QString donde = QDir::toNativeSeparators(pdf);
    // One letter takes the singular wording; any other count, zero included, takes the plural.
    return cartas == 1 ? QStringLiteral("1 carta grabada en : %1").arg(donde)
                       : QStringLiteral("%1 cartas grabadas en : %2").arg(cartas).arg(donde);
}

} // namespace letters347
