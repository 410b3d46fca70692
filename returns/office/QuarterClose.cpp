/*
 * Closes one period for a list of taxpayers over a set of periodic return models, and reports one
 * row per taxpayer and model. The constructor checks the model codes. It builds a module for each
 * model that has a design for the year and keeps the other models as refusals. contribuyentes()
 * should run before the close, because it fills in the names that the rows carry. ejecuta() calls
 * cierra() for each taxpayer; cierra() holds the taxpayer and the books, composes every model
 * first, and only then files each one. tabla(), resumen() and csv() turn the rows it collects into
 * text.
 */
#include "returns/office/QuarterClose.h"

#include "config/TDMMain.h"
#include "framework/UserMessage.h"
#include "platform/WindowsPaths.h"
#include "returns/FileCheck.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/History.h"
#include "returns/ReturnModels.h"
#include "returns/TaxpayerHold.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/UsageError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>
#include <set>

namespace {

// What the capture told and the file's check found, in one line.
QString hallazgos(const QString& aviso, const FileCheck& check) {
    // The capture notice comes first, followed by each finding, with warnings marked "aviso, " and
    // the field placed before its text. For notice "X" and a warning on "casilla 06" saying "Y",
    // the result is "X; aviso, casilla 06: Y".
    QStringList lineas;
    if (!aviso.isEmpty())
        lineas << aviso;
    for (const Finding& f : check.findings)
        lineas << (f.warning ? QStringLiteral("aviso, ") : QString()) +
                      (f.field.isEmpty() ? QString() : f.field + QStringLiteral(": ")) + f.text;
    return lineas.join(QStringLiteral("; "));
}

// "1-500,612": the numbers and ranges the user chose.
std::set<int> seleccionados(const QString& seleccion) {
    std::set<int> numeros;
    // Each comma-separated piece must be one number, or two numbers joined by a hyphen, with
    // blanks allowed around them. Anything else is a UsageError, including an empty piece as in
    // "1,,2" and a reversed range such as "5-3".
    static const QRegularExpression kTramo(QStringLiteral(R"(^\s*(\d+)\s*(?:-\s*(\d+)\s*)?$)"));
    for (const QString& tramo : seleccion.split(u',')) {
        const QRegularExpressionMatch m = kTramo.match(tramo);
        if (!m.hasMatch())
            throw tributra::UsageError(
                QStringLiteral("Contribuyentes no válidos: %1").arg(tramo.trimmed()));
        const int desde = m.captured(1).toInt();
        const int hasta = m.captured(2).isEmpty() ? desde : m.captured(2).toInt();
        if (hasta < desde)
            throw tributra::UsageError(
                QStringLiteral("Contribuyentes no válidos: %1").arg(tramo.trimmed()));
        // A lone number is a range of one, so "1-500,612" yields 501 numbers; overlapping pieces
        // merge in the set.
        for (int n = desde; n <= hasta; ++n)
            numeros.insert(n);
    }
    return numeros;
}

// A record being dropped after a failure: with the connection gone its dataset cannot even
// read its detail again, and the failure already told is the one that counts.
void descarta(PeriodicReturn& modulo) {
    // Only a record that is still being edited is cancelled, and any tributra::Error from the
    // cancel is dropped here.
    try {
        if (modulo.QMaestro.editing())
            modulo.QMaestro.cancel();
    } catch (const tributra::Error&) {
    }
}

} // namespace

// Each code is trimmed and looked up. Only a model filed by period is checked against periodo_. A
// model with no design for the year and period goes into sinDiseno_, so it shows up for every
// taxpayer. The others get a module that is built and initialised here. The first bad code throws,
// and no QuarterClose is made.
QuarterClose::QuarterClose(TDMMain& main, const QStringList& modelos, QString periodo, bool captura)
    : main_(main), periodo_(std::move(periodo)), captura_(captura) {
    if (modelos.isEmpty())
        throw tributra::UsageError(QStringLiteral("Falta --modelo"));
    for (const QString& codigo : modelos) {
        const ReturnModel* modelo = returns::findModel(codigo.trimmed());
        if (!modelo)
            throw tributra::UsageError(QStringLiteral("Modelo desconocido: %1").arg(codigo));
        if (modelo->conPeriodo() && !modelo->periodoValido(periodo_))
            throw tributra::UsageError(
                QStringLiteral("El modelo %1 no se presenta en el período %2")
                    .arg(codigo, periodo_));
        if (!modelo->disenoDe(main_.ejercicio(), periodo_)) {
            sinDiseno_.emplace_back(modelo->modelo, modelo->faltaDiseno(main_.ejercicio()));
            continue;
        }
        modulos_.push_back(modelo->crea(main_, nullptr));
        modulos_.back()->DataModuleCreate();
    }
}

QuarterClose::~QuarterClose() = default;

// Reads the whole register in number order and filters it in memory. A blank selection keeps
// everyone, and a chosen number that is not in the register is simply not listed. The names stored
// in nombres_ are the ones cierra() puts on its rows.
std::vector<int> QuarterClose::contribuyentes(const QString& seleccion) {
    const std::set<int> elegidos =
        seleccion.trimmed().isEmpty() ? std::set<int>() : seleccionados(seleccion);
    db::Statement q(main_.Database, main_.TLocal);
    q.setSql(QStringLiteral("select CONTRIBUYENTE, FICHERO_CTBLE, TITULO from T_CONTRIBUYENTES "
                            "order by CONTRIBUYENTE"));
    std::vector<int> lista;
    for (q.execute(); !q.eof(); q.next()) {
        const int numero = q.field(0).asInteger();
        if (!elegidos.empty() && !elegidos.contains(numero))
            continue;
        // A capture needs books; a taxpayer without them is not this run's.
        if (captura_ && q.field(1).asString().trimmed().isEmpty())
            continue;
        lista.push_back(numero);
        nombres_[numero] = q.field(2).asString().trimmed();
    }
    q.close();
    main_.TLocal.commit();
    return lista;
}

// Rows for the designed models come first. Then comes one row for each refused model, with an
// empty result box and the refusal as its error. With no designed model, only the refusal rows are
// returned.
std::vector<QuarterClose::Resultado> QuarterClose::cierra(int contribuyente) {
    std::vector<Resultado> resultados =
        modulos_.empty() ? std::vector<Resultado>() : cierraModulos(contribuyente);
    for (const auto& [modelo, rechazo] : sinDiseno_)
        resultados.push_back(
            {.contribuyente = contribuyente,
             .modelo = modelo,
             .casilla = QString(),
             .error = rechazo,
             .nombre = nombres_.contains(contribuyente) ? nombres_.at(contribuyente) : QString()});
    return resultados;
}

// First pass: every module composes its file, and the first failure ends the taxpayer with nothing
// filed. Second pass: the modules are filed one by one, and an error there marks only that model's
// row.
std::vector<QuarterClose::Resultado> QuarterClose::cierraModulos(int contribuyente) {
    // Every model of the taxpayer reads the same books: they are opened once.
    TDMMain::RetieneContabilidad libros(main_);
    std::vector<Resultado> resultados;
    // Each row is filled in advance with the result box its module declares, so every exit below
    // has a row to report against.
    for (const auto& modulo : modulos_)
        resultados.push_back(
            {.contribuyente = contribuyente,
             .modelo = modulo->model().modelo,
             .casilla = modulo->resultado().casilla,
             .nombre = nombres_.contains(contribuyente) ? nombres_.at(contribuyente) : QString()});
    std::optional<TaxpayerHold> apartado;
    try {
        // If the taxpayer cannot be held, nothing has been prepared yet. Every row gets the same
        // message and no module is touched.
        apartado.emplace(main_.Database, contribuyente);
    } catch (const tributra::Error& e) {
        for (Resultado& r : resultados)
            r.error = framework::userMessage(e, modulos_.front()->nombreRegistro());
        return resultados;
    }
    std::vector<QByteArray> compuestos;
    for (size_t i = 0; i < modulos_.size(); ++i) {
        PeriodicReturn& modulo = *modulos_[i];
        try {
            compuestos.push_back(
                modulo.PreparaFicheroDe(contribuyente, periodo_, captura_ && modulo.captura()));
        } catch (const tributra::Error& e) {
            // Nothing of this taxpayer is filed: the models ready so far are dropped too.
            for (size_t j = 0; j < i; ++j)
                descarta(*modulos_[j]);
            // The failing model's row gets its own message. Every other row, before or after it,
            // names the failing model: with 115 failing among 111, 115 and 303, both 111 and 303
            // read "No presentado: falla el modelo 115".
            for (size_t j = 0; j < modulos_.size(); ++j)
                resultados[j].error = j == i ? framework::userMessage(e, modulo.nombreRegistro())
                                             : QStringLiteral("No presentado: falla el modelo %1")
                                                   .arg(modulo.model().modelo);
            return resultados;
        }
    }
    for (size_t i = 0; i < modulos_.size(); ++i) {
        PeriodicReturn& modulo = *modulos_[i];
        Resultado& r = resultados[i];
        try {
            // Only the first decision depends on setReemplaza(); the second one is always Write.
            FilingPolicy policy{reemplaza_ ? FilingPolicy::Decision::Write
                                           : FilingPolicy::Decision::Refuse,
                                FilingPolicy::Decision::Write, QStringLiteral("pedirlo")};
            policy.store = true;
            policy.tell = false;
            // A close run again, or another workstation's close that got here first.
            policy.sameFileAgain = false;
            // The batch folder is set only for modules whose impresion() is false.
            if (!modulo.impresion())
                policy.batchFolder = carpetaLote(modulo.model().modelo);
            const Filing filing = PeriodicReturnFile(modulo, compuestos[i]).presenta(policy);
            // A file that is already there is not an error. The row takes the stored amount and
            // file, uses the filing's reason as its findings, keeps its pre-filled result box, and
            // gets no draft.
            if (filing.outcome == Filing::Outcome::AlreadyFiled) {
                r.importe = filing.entrada.importe;
                r.fichero = filing.entrada.fichero;
                r.hallazgos = filing.motivo;
                r.yaGrabado = true;
                continue;
            }
            // A refused filing leaves the findings empty. Every other outcome lists the capture
            // notice and the check's findings, even when the file then goes unwritten.
            if (filing.outcome != Filing::Outcome::Refused)
                r.hallazgos = hallazgos(modulo.avisoCaptura(), filing.check);
            if (!filing.written()) {
                r.error = filing.motivo;
                continue;
            }
            r.casilla = filing.entrada.casilla;
            r.importe = filing.entrada.importe;
            r.fichero = filing.fichero();
            if (borrador_)
                escribeBorrador(modulo, r);
        } catch (const tributra::Error& e) {
            // An error here marks only this model, and the models after it are still filed.
            r.error = framework::userMessage(e, modulo.nombreRegistro());
        }
    }
    return resultados; // the taxpayer is let go with the transaction
}

// If the draft fails, "borrador: " plus the message is appended to the findings, joined with "; "
// when there are findings already. The row stays filed.
void QuarterClose::escribeBorrador(PeriodicReturn& modulo, Resultado& r) {
    try {
        borrador_(modulo);
    } catch (const tributra::Error& e) {
        r.hallazgos += (r.hallazgos.isEmpty() ? QString() : QStringLiteral("; ")) +
                       QStringLiteral("borrador: ") + e.message();
    }
}

// Taxpayers are processed in list order. sigue is asked before each one, and a false answer keeps
// the rows gathered so far. progreso gets the index as the count done, so the first call reports 0
// of n.
std::vector<QuarterClose::Resultado> QuarterClose::ejecuta(const std::vector<int>& lista,
                                                           const Progreso& progreso,
                                                           const std::function<bool()>& sigue) {
    std::vector<Resultado> todos;
    for (size_t i = 0; i < lista.size(); ++i) {
        if (sigue && !sigue())
            break;
        if (progreso)
            progreso(int(i), int(lista.size()), lista[i]);
        for (Resultado& r : cierra(lista[i]))
            todos.push_back(std::move(r));
    }
    return todos;
}

// Joins the model, main_'s year and the period with underscores, under the native form of the
// batch root.
QString QuarterClose::carpetaLote(const QString& modelo) const {
    return QDir(platform::nativePath(QStringLiteral("c:\\aeat\\lotes")))
        .filePath(QStringLiteral("%1_%2_%3").arg(modelo).arg(main_.ejercicio()).arg(periodo_));
}

// The amount shows only when there is no error. Errors get the "ERROR: " prefix with their
// newlines flattened, and findings go in brackets. Justification pads but does not cut, so a
// longer value shifts the columns after it.
QString QuarterClose::tabla(const std::vector<Resultado>& resultados) {
    QString texto;
    QTextStream out(&texto);
    out << QStringLiteral("Contribuyente Modelo Casilla              Importe  Fichero o error  "
                          "[hallazgos]\n");
    for (const Resultado& r : resultados)
        out << QString::number(r.contribuyente).rightJustified(13) << u' '
            << r.modelo.leftJustified(6) << u' ' << r.casilla.leftJustified(7) << u' '
            << (r.error.isEmpty() ? util::formatAmount(r.importe) : QString()).rightJustified(20)
            << QStringLiteral("  ")
            << (r.error.isEmpty()
                    ? QDir::toNativeSeparators(r.fichero)
                    : QStringLiteral("ERROR: ") + QString(r.error).replace(u'\n', u' '))
            << (r.hallazgos.isEmpty() ? QString() : QStringLiteral("  [%1]").arg(r.hallazgos))
            << u'\n';
    return texto;
}

// An error takes precedence over yaGrabado, so each row falls into exactly one count.
// Already-filed rows stay out of the findings count, because their findings hold the filing's
// reason. Only a count of exactly 1 is singular, so zero reads "0 presentadas".
QString QuarterClose::resumen(const std::vector<Resultado>& resultados) {
    int presentadas = 0, yaPresentadas = 0, noPresentadas = 0, conHallazgos = 0;
    for (const Resultado& r : resultados) {
        if (!r.error.isEmpty())
            ++noPresentadas;
        else if (r.yaGrabado)
            ++yaPresentadas;
        else
            ++presentadas;
        if (!r.yaGrabado && !r.hallazgos.isEmpty())
            ++conHallazgos;
    }
    const auto cuenta = [](int n, const char* una, const char* varias) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? una : varias));
    };
    return cuenta(presentadas, "presentada", "presentadas") + QStringLiteral(", ") +
           cuenta(yaPresentadas, "ya presentada", "ya presentadas") + QStringLiteral(", ") +
           cuenta(noPresentadas, "no presentada", "no presentadas") + QStringLiteral("; ") +
           cuenta(conHallazgos, "con hallazgos", "con hallazgos");
}

// Fields are separated by semicolons and lines end in CRLF. Text fields are quoted, with inner
// quotes doubled and newlines turned into spaces. The taxpayer number and the amount go unquoted,
// and the amount is empty on rows with an error.
QString QuarterClose::csv(const std::vector<Resultado>& resultados) {
    const auto campo = [](QString s) {
        return u'"' + s.replace(u'"', QStringLiteral("\"\"")).replace(u'\n', u' ') + u'"';
    };
    QString texto =
        QStringLiteral("Contribuyente;Modelo;Casilla;Importe;Fichero;Error;Hallazgos\r\n");
    for (const Resultado& r : resultados)
        texto += QStringLiteral("%1;%2;%3;%4;%5;%6;%7\r\n")
                     .arg(r.contribuyente)
                     .arg(campo(r.modelo), campo(r.casilla),
                          r.error.isEmpty() ? util::formatFloat(QStringLiteral("0.00"), r.importe)
                                            : QString(),
                          campo(QDir::toNativeSeparators(r.fichero)), campo(r.error),
                          campo(r.hallazgos));
    return texto;
}
