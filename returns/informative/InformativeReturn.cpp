/*
 * Implements the shared module of informative returns: a master record keyed by taxpayer, year and
 * an optional period, with detail lists tied to it, and the composition of the agency file.
 * `FijaClave` opens the return of a key or creates it. `ComponeFichero` runs the model's r1
 * procedure and keeps it in `r1_` only while composing, so that `registro` can look up the
 * declarant's fields. It then writes the declarant's record, followed by each list's rows.
 * `LayoutWriter` calls the static rule functions for single fields. `prepare` and `editando` hold
 * back filing while edits are pending.
 */
#include "returns/informative/InformativeReturn.h"

#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"
#include "returns/AgencyFile.h"
#include "returns/Edition.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/LayoutWriter.h"
#include "returns/NothingToShow.h"
#include "returns/Periods.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDir>
#include <QScopeGuard>

#include <list>

namespace {

// Puts the year's field second. For example, ["DECLARANTE","PERIODO"] becomes
// ["DECLARANTE","EJERCICIO","PERIODO"]. `FijaClave` inserts the year at the same index in the
// values, so names and values stay in step.
QStringList conEjercicio(QStringList clave) {
    clave.insert(1, QStringLiteral("EJERCICIO"));
    return clave;
}

} // namespace

InformativeReturn::InformativeReturn(TDMMain& main, QString modelo, QStringList clave)
    : TDMBase(main), modelo_(std::move(modelo)), ejercicio_(main.ejercicio()),
      clave_(conEjercicio(std::move(clave))) {
    returns::compruebaEjercicioRegistros(modelo_, ejercicio_);
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        // A new return is dated by `periods::todayIn` for the module's year and starts as type 0.
        // For type 0, `tipo` writes two blanks.
        campo(QStringLiteral("FECHA")).setValue(periods::todayIn(ejercicio_).startOfDay());
        campo(QStringLiteral("TIPO")).setAsInteger(0);
    });
    // Only a substitute return names the one it replaces.
    QMaestro.beforePost.add([this](db::DataSet&) {
        if (campo(QStringLiteral("TIPO")).asInteger() != 2)
            campo(QStringLiteral("JUSTIFICANTE")).clear();
    });
}

void InformativeReturn::guardaPara(returns::Request pedido, const QString& periodo) {
    // `requireStored` is called only for a draft request, before the post, with the model, the
    // taxpayer and the period. Any other request just posts.
    if (pedido == returns::Request::Draft)
        requireStored(QMaestro, modelo_, QMaestro.field(campoContribuyente()).asInteger(),
                      periodo);
    QMaestro.post();
}

void InformativeReturn::detalle(db::DataSet& lista) {
    // The list follows the master's current return, is registered with the module, and is opened
    // the first time the master opens if it is not already active.
    lista.setMaster(&QMaestro);
    addDataSet(lista);
    QMaestro.afterOpen.add([&lista](db::DataSet&) {
        if (!lista.active())
            lista.open();
    });
    // A row belongs to a stored return; each one is kept at once.
    lista.beforeInsert.add([this](db::DataSet&) {
        if (QMaestro.editing())
            QMaestro.post();
    });
    // Saving or deleting a row runs `QMaestroAfterPost`, so a change to a row is handled like a
    // post of the return.
    lista.afterPost.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
    lista.afterDelete.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
}

void InformativeReturn::AbreDeclaracion(int contribuyente, const QString& periodo) {
    campo(campoContribuyente()).setAsInteger(contribuyente);
    // The key holds a period only when it has a third name, after the taxpayer and EJERCICIO. For
    // a return of the year, `periodo` is ignored.
    if (clave_.size() > 2)
        campo(clave_[2]).setAsString(periodo);
}

void InformativeReturn::FijaClave(QVariantList valores) {
    // `valores` holds the taxpayer and, for a model with periods, the period. Inserting the year
    // at index 1 makes valores[i] match clave_[i], so `valores` must have one element fewer than
    // `clave_`.
    valores.insert(1, ejercicio_);
    // The master is closed before its parameters change and reopened to fetch the key's row. An
    // empty result appends a new return; otherwise the stored one is put in edit.
    QMaestro.close();
    for (qsizetype i = 0; i < clave_.size(); ++i)
        QMaestro.setParam(clave_[i], valores[i]);
    QMaestro.open();
    if (QMaestro.isEmpty())
        nuevaDeclaracion(valores);
    else
        QMaestro.edit();
    // The tax office follows the taxpayer now in the key.
    xAgencia.close();
    xAgencia.open();
}

void InformativeReturn::nuevaDeclaracion(const QVariantList& valores) {
    QMaestro.append();
    {
        // Setting the key is what chose this return: it does not choose again.
        std::list<db::ChangeEventsOff> quiet;
        for (qsizetype i = 0; i < clave_.size(); ++i) {
            quiet.emplace_back(campo(clave_[i]));
            campo(clave_[i]).setValue(valores[i]);
        }
    }
    // Copies PERSONA, FIRMANTE and CARGO from the taxpayer's row, using valores[0]. When no row is
    // found, those fields stay as the append left them.
    QGen.close();
    QGen.setSql(QStringLiteral(" select persona, firmante, cargo from t_contribuyentes \n"
                               " where contribuyente = :declarante "));
    QGen.setParam(QStringLiteral("DECLARANTE"), valores[0]);
    QGen.execute();
    if (!QGen.eof())
        for (const char* c : {"PERSONA", "FIRMANTE", "CARGO"})
            campo(QLatin1String(c)).setValue(QGen.field(QLatin1String(c)).variant());
    QGen.close();
}

QString InformativeReturn::provinciaAgencia() {
    // Reopened on each call so it reflects the current key. Gives an empty string when no tax
    // office row is found; for example, ADMINISTRACION "2800" gives "28".
    xAgencia.close();
    xAgencia.open();
    return xAgencia.isEmpty() ? QString()
                              : xAgencia.field(QStringLiteral("ADMINISTRACION")).asString().left(2);
}

QString InformativeReturn::tipoVia(const LayoutWriter& record, const layout::Row& row) {
    static const std::pair<const char*, const char*> kVias[] = {
        {"CL", "CALLE"}, {"AV", "AVDA"}, {"PZ", "PLAZA"}, {"PJ", "PSAJE"}, {"PS", "PASEO"},
    };
    // The stored abbreviation is trimmed and compared exactly. For example, "PZ" gives "PLAZA"
    // filled to row.length. An unknown or blank abbreviation gives row.length spaces.
    const QString siglas = record.value(QString::fromUtf8(row.source)).asString().trimmed();
    for (const auto& [abreviatura, via] : kVias)
        if (siglas == QLatin1String(abreviatura))
            return UUtiles::RellenaDerecha(QLatin1String(via), row.length);
    return UUtiles::Espacios(row.length);
}

QString InformativeReturn::rutaImpresion() const {
    return QDir(DMMain.DirectorioTrabajo()).filePath(QStringLiteral("mod%1.txt").arg(modelo_));
}

void InformativeReturn::claveEn(db::Statement& statement) {
    // Each key field, EJERCICIO included, is bound under its own name, so the statement's SQL must
    // use exactly these parameter names.
    for (const QString& c : clave_)
        statement.setParam(c, campo(c).variant());
}

int InformativeReturn::numero(const QString& procedimiento) {
    QStringList marcas;
    for (const QString& c : clave_)
        marcas << u':' + c;
    QGen.close();
    // For a key DECLARANTE, EJERCICIO, PERIODO this gives "execute procedure X
    // :DECLARANTE,:EJERCICIO,:PERIODO". NUMERO is then read from the result.
    QGen.setSql(QStringLiteral("execute procedure %1 %2").arg(procedimiento, marcas.join(u',')));
    claveEn(QGen);
    QGen.execute();
    const int n = QGen.field(QStringLiteral("NUMERO")).asInteger();
    QGen.close();
    return n;
}

QString InformativeReturn::tipo(const LayoutWriter& record, const layout::Row&) {
    const int tipo = record.value(QStringLiteral("TIPO")).asInteger();
    // TIPO 1 gives "C ", TIPO 2 gives " S", and any other value gives two blanks. The row's length
    // is not used, so the table's field must be two characters wide.
    return tipo == 1   ? QStringLiteral("C ")
           : tipo == 2 ? QStringLiteral(" S")
                       : QStringLiteral("  ");
}

QString InformativeReturn::justificante(const LayoutWriter& record, const layout::Row& row) {
    // For any type other than substitute, the field is zeros of the row's length. For a
    // substitute, the trimmed JUSTIFICANTE is filled to that length.
    if (record.value(QStringLiteral("TIPO")).asInteger() != 2)
        return UUtiles::RepiteCaracter(row.length, u'0');
    const QString justificante = record.value(QStringLiteral("JUSTIFICANTE")).asString().trimmed();
    // The agency cannot tell which return a substitute replaces without it.
    if (justificante.isEmpty())
        throw tributra::Error(
            QStringLiteral("Una declaración sustitutiva necesita el número de justificante de "
                           "la declaración anterior"));
    return UUtiles::RellenaDerecha(justificante, row.length);
}

namespace {

// The party's tax number in the field of the holder or of the representative it is.
QString nifParte(const LayoutWriter& record, const layout::Row& row, bool representante) {
    // A nonzero REPRESENTANTE marks the party as the representative. In that case
    // `nifRepresentante` gives the formatted NIF and `nifTitular` gives blanks; otherwise the
    // reverse.
    const bool esRepresentante = record.value(QStringLiteral("REPRESENTANTE")).asInteger() != 0;
    return esRepresentante == representante
               ? LayoutWriter::nif(record.value(QStringLiteral("NIF")).asString(), row.length)
               : UUtiles::Espacios(row.length);
}

} // namespace

QString InformativeReturn::nifTitular(const LayoutWriter& record, const layout::Row& row) {
    return nifParte(record, row, false);
}

QString InformativeReturn::nifRepresentante(const LayoutWriter& record, const layout::Row& row) {
    return nifParte(record, row, true);
}

// One record: the row's fields (the declarant's from the r1 procedure), its rules, exactly
// the table's length.
QString InformativeReturn::registro(const layout::Table& tabla, db::DataSet* fila) {
    // `r1_` is set only inside `ComponeFichero`, so `registro` may be called only from there.
    const db::Statement& r1 = *r1_;
    const LayoutWriter escritor(
        modelo_,
        [&](const QString& nombre) -> db::Value {
            // Every record, list rows included, takes the declarant's tax number from the r1
            // procedure.
            if (nombre == u"NIF_DECLARANTE")
                return r1.field(QStringLiteral("NIF"));
            if (fila)
                return fila->field(nombre).value();
            // The declarant's record: the procedure's outputs, else the return's own fields.
            return r1.columnIndex(nombre) >= 0 ? r1.field(nombre) : QMaestro.field(nombre).value();
        },
        this);
    const QString texto = escritor.write(tabla);
    // A written record of any other length stops the whole file with `LayoutError`, naming the
    // model and the table. The CR LF is appended after this check, so each line of the file is the
    // table's length plus 2.
    if (texto.size() != tabla.length)
        throw LayoutError(QStringLiteral("Modelo %1, %2: %3 posiciones en lugar de %4")
                              .arg(modelo_, QLatin1String(tabla.name))
                              .arg(texto.size())
                              .arg(tabla.length));
    return texto + QStringLiteral("\r\n");
}

QString InformativeReturn::ComponeFichero() {
    QStringList marcas;
    for (const QString& c : clave_)
        marcas << u':' + c;
    // The procedure runs on the TLocal transaction with the same key parameters that `numero`
    // uses.
    db::Statement r1(DMMain.Database, TLocal);
    r1.setSql(QStringLiteral("execute procedure pa_mod%1_r1 %2").arg(modelo_, marcas.join(u',')));
    claveEn(r1);
    r1.execute();
    r1_ = &r1;
    // The guard clears `r1_` on every exit, including a throw, so no pointer to the local
    // statement outlives it.
    const auto fin = qScopeGuard([this] { r1_ = nullptr; });
    QString texto = registro(registroDeclarante(), nullptr);
    for (const Lista& lista : listas()) {
        const int actual = lista.filas->currentRow();
        // The row the user was on is restored after the loop, even when a record throws, but only
        // if it is still within the list.
        const auto vuelve = qScopeGuard([&] {
            if (actual >= 0 && actual < lista.filas->recordCount())
                lista.filas->moveTo(actual);
        });
        for (lista.filas->first(); !lista.filas->eof(); lista.filas->next()) {
            try {
                texto += registro(*lista.tabla, lista.filas);
            } catch (const tributra::Error& e) {
                // Among hundreds of rows the user needs to know whose is wrong.
                throw tributra::Error(
                    QStringLiteral("«%1»: %2")
                        .arg(lista.filas->field(QLatin1String(lista.nombre)).asString().trimmed(),
                             e.text()),
                    e.detail());
            }
        }
    }
    r1.close();
    // TLocal is committed only when it is still active after the statement closes.
    if (TLocal.active())
        TLocal.commit();
    return texto;
}

void InformativeReturn::relee(db::DataSet& lista) {
    // Reopening moves to the first row. The old index is restored only while it still lies within
    // the rows, which a capture may have reduced.
    const int actual = lista.currentRow();
    lista.close();
    lista.open();
    if (actual >= 0 && actual < lista.recordCount())
        lista.moveTo(actual);
}

bool InformativeReturn::prepare(bool store) {
    // A window writes what was saved: a return still being edited waits.
    if (!store && editando())
        return false;
    if (QMaestro.editing())
        QMaestro.post();
    return true;
}

bool InformativeReturn::editando() {
    if (QMaestro.editing())
        return true;
    // True when the master or any list reported by `listas()` is in edit.
    const std::vector<Lista> todas = listas();
    return std::any_of(todas.begin(), todas.end(),
                       [](const Lista& l) { return l.filas->editing(); });
}

QByteArray InformativeReturn::compose() {
    // The composed text is encoded in Windows-1252, CR LF endings included.
    return util::toWin1252(ComponeFichero());
}

QString InformativeReturn::nombreCopia() {
    // The suffix passed is "0A." followed by the model, for example "0A.347".
    return agency::nombreCopia(DMMain.Database, campo(campoContribuyente()).asInteger(),
                               QStringLiteral("0A.") + modelo_);
}

QString InformativeReturn::writeError() const {
    return QStringLiteral("No se puede crear el fichero de impresión MOD%1.TXT").arg(modelo_);
}

bool InformativeReturn::GeneraFichero() {
    // Uses the policy that writes directly; the form's file button uses the one that asks.
    return fileReturn(DMMain, *this, FilingPolicy::writes()).written();
}

history::Entrada InformativeReturn::entradaHistorial() {
    history::Entrada entrada;
    entrada.contribuyente = campo(campoContribuyente()).asInteger();
    entrada.modelo = modelo_;
    entrada.ejercicio = ejercicio_;
    // A model with no PERIODO field is recorded under the period "0A".
    const db::Field* periodo = QMaestro.findField(QStringLiteral("PERIODO"));
    entrada.periodo = periodo ? periodo->asString() : QStringLiteral("0A");
    entrada.clase = history::claseDeTipo(campo(QStringLiteral("TIPO")).asInteger());
    return entrada;
}
