/*
 * Implements the shared module. The constructor wires the statements and registers the datasets,
 * and each registered dataset commits its transaction after every read and formats its amounts.
 * DataModuleCreate saves the master's select and opens it; FiltraMaestro rewrites that saved
 * select with a search condition, and QuitaFiltro puts it back, so both rely on DataModuleCreate
 * having run first. setWriteSql builds a dataset's write statements, either from given columns or
 * from the fields of its first open.
 */
#include "framework/TDMBase.h"

#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"
#include "framework/ErrorList.h"
#include "framework/Prompts.h"
#include "platform/FileCopy.h"
#include "platform/WindowsPaths.h"
#include "util/Error.h"
#include "util/UUtiles.h"

#include <QDir>

namespace {

// FiltraMaestro's setParam must use the same name as searchCondition's placeholder.
const QString kSearchParam = QStringLiteral("TEXTO_BUSCADO");

// A typed search text reaches the statement as a parameter, never inside it: quotes in
// it change nothing. Numbers are compared as texts, as a prefix of their digits.
QString searchCondition(const QString& field, bool numeric) {
    // For field NIF, numeric, this gives "CAST(NIF AS VARCHAR(32)) LIKE CAST(:TEXTO_BUSCADO AS
    // VARCHAR(255))".
    const QString subject = numeric ? QStringLiteral("CAST(%1 AS VARCHAR(32))").arg(field) : field;
    return QStringLiteral("%1 LIKE CAST(:%2 AS VARCHAR(255))").arg(subject, kSearchParam);
}

} // namespace

// QGen runs in the main module's TLocal, not the module's own; xDatosConta and xEmpresa use the
// accounting database and its transaction.
TDMBase::TDMBase(TDMMain& main)
    : DMMain(main), TLocal(main.Database), QMaestro(main.Database, TLocal),
      QGen(main.Database, main.TLocal), xDatosConta(main.DBConta, main.TConta),
      xEmpresa(main.DBConta, main.TConta), xAgencia(main.Database, TLocal) {
    xEmpresa.setSql(
        QStringLiteral("SELECT EMPRESA FROM T_PARAMETROS\nWHERE EJERCICIO = :EJERCICIO"));
    xAgencia.setSelectSql(QStringLiteral(
        "select * from VER_AGENCIA_TRIBUTARIA\nwhere contribuyente = :contribuyente"));
    xAgencia.setMaster(&QMaestro);
    // A delete commits through the same handler as a post.
    QMaestro.afterPost.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
    QMaestro.afterDelete.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
    addDataSet(QMaestro);
    addDataSet(xDatosConta);
    addDataSet(xAgencia);
}

// What a dataset read stays in its rows: its transaction ends with the read, so that an
// open form does not hold the server's garbage collection back. Its stored amounts show as
// a new record's do.
void TDMBase::addDataSet(db::DataSet& dataSet) {
    dataSets_.push_back(&dataSet);
    dataSet.afterOpen.add([](db::DataSet& ds) {
        // The commit is made only while the transaction is active, so a read after it ended does
        // not commit twice.
        if (ds.transaction().active())
            ds.transaction().commit();
        FormatoImportes(ds);
    });
}

void TDMBase::DataModuleCreate() {
    // The select is captured here, after the derived constructor has set it and before any filter
    // changes it.
    selectInicial_ = QMaestro.selectSql();
    // MuestraErrores reads the error list from the current folder, and CopiaFichero reads from the
    // working folder, so the module works from there.
    if (!QDir::setCurrent(DMMain.DirectorioTrabajo()))
        throw tributra::Error(
            QStringLiteral("Error de entrada/salida: no se puede volver a la carpeta %1")
                .arg(DMMain.DirectorioTrabajo()));
    if (!TLocal.active())
        TLocal.start();
    QMaestro.open();
}

// A hard commit: every dataset keeps the rows it read, so no context is lost, and a
// transaction kept open all day would hold the server's garbage collection back.
void TDMBase::QMaestroAfterPost(db::DataSet& dataSet) {
    if (dataSet.transaction().active())
        dataSet.transaction().commit();
}

void TDMBase::setWriteSql(db::DataSet& dataSet, const QString& table, const QStringList& columns,
                          const QStringList& key, KeyUpdate keyUpdate) {
    // With table T, columns {A, B}, key {A} and Kept: "insert into T (A, B) values (:A, :B)",
    // "update T set B = :B where A = :OLD_A", the same WHERE for the delete, and a refresh by A =
    // :A; Written also sets A = :A.
    QStringList values, assignments, oldKey, newKey;
    for (const QString& c : columns) {
        values << u':' + c;
        if (keyUpdate == KeyUpdate::Written || !key.contains(c))
            assignments << QStringLiteral("%1 = :%1").arg(c);
    }
    for (const QString& k : key) {
        oldKey << QStringLiteral("%1 = :OLD_%1").arg(k);
        newKey << QStringLiteral("%1 = :%1").arg(k);
    }
    const QString where = oldKey.join(QStringLiteral(" and "));
    dataSet.setInsertSql(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    dataSet.setModifySql(QStringLiteral("update %1 set %2 where %3")
                             .arg(table, assignments.join(QStringLiteral(", ")), where));
    dataSet.setDeleteSql(QStringLiteral("delete from %1 where %2").arg(table, where));
    dataSet.setRefreshSql(QStringLiteral("select * from %1 where %2")
                              .arg(table, newKey.join(QStringLiteral(" and "))));
    if (keyUpdate == KeyUpdate::Kept)
        keepStoredKey(dataSet, key);
}

void TDMBase::setWriteSql(db::DataSet& dataSet, const QString& table, const QStringList& key,
                          KeyUpdate keyUpdate) {
    // The hook runs on every open but builds the statements only while there is no insert
    // statement yet, from the field names the select read.
    dataSet.afterOpen.add([this, table, key, keyUpdate](db::DataSet& ds) {
        if (!ds.insertSql().isEmpty())
            return;
        QStringList columns;
        for (const db::Field* field : ds.fields())
            columns << field->name();
        setWriteSql(ds, table, columns, key, keyUpdate);
    });
}

// The update leaves the key as stored, so the row gets it back before it is written: a
// number typed over it would otherwise stay on screen, and the refresh and the next
// edit of the row would reach the record with that number instead, or none.
void TDMBase::keepStoredKey(db::DataSet& dataSet, const QStringList& key) {
    dataSet.beforePost.add([key](db::DataSet& ds) {
        // Only a stored record's key goes back; an inserted record keeps the key typed.
        if (ds.state() != db::DataSet::State::Edit)
            return;
        for (const QString& k : key) {
            db::Field& field = ds.field(k);
            const QVariant stored = field.oldValue().variant();
            if (field.variant() == stored)
                continue;
            db::ChangeEventsOff quiet(field); // not a change the user made
            field.setValue(stored);
        }
    });
}

void TDMBase::FiltraMaestro(const QString& texto, const QString& campoNumerico,
                            const QString& campoTexto, const QString& orden) {
    // An empty text leaves the current filter or select as it is.
    if (texto.isEmpty())
        return;
    const bool numeric = UUtiles::EsNumero(texto);
    const QString& campo = numeric ? campoNumerico : campoTexto;
    QMaestro.close();
    // The saved select is handled line by line: every line holding ORDER BY is removed, from the
    // end so the indices still valid ahead are kept.
    QStringList lines = selectInicial_.split(u'\n');
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].toUpper().contains(QStringLiteral("ORDER BY")))
            lines.removeAt(i);
    // A WHERE anywhere in the remaining lines, in any case, makes the condition an AND.
    const bool hasWhere = std::any_of(lines.cbegin(), lines.cend(), [](const QString& l) {
        return l.toUpper().contains(QStringLiteral("WHERE"));
    });
    lines << (hasWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) +
                 searchCondition(campo, numeric);
    // Without a given order, the rows come ordered by the searched field.
    lines << QStringLiteral("ORDER BY ") << (orden.isEmpty() ? campo : orden);
    QMaestro.setSelectSql(lines.join(u'\n'));
    // The appended % makes the search a prefix match: "12" is sent as "12%".
    QMaestro.setParam(kSearchParam, texto + u'%');
    QMaestro.open();
}

void TDMBase::QuitaFiltro() {
    QMaestro.close();
    QMaestro.setSelectSql(selectInicial_);
    QMaestro.open();
}

void TDMBase::CompruebaClave(db::Field& field, const QString& tabla) {
    // A key is checked only on insert; editing a stored record skips it.
    if (field.dataSet().state() != db::DataSet::State::Insert)
        return;
    const QString clave = field.asString();
    if (clave.isEmpty())
        throw tributra::Error(QStringLiteral("Campo clave vacío"));
    QGen.close();
    QGen.setSql(QStringLiteral("Select %1 from %2 where %1 = :CLAVE").arg(field.name(), tabla));
    QGen.setParam(QStringLiteral("CLAVE"), clave);
    QGen.execute();
    const bool exists = !QGen.eof();
    QGen.close();
    // The read's transaction is committed after the statement closes, so the check holds no
    // transaction open.
    QGen.transaction().commit();
    if (exists)
        throw tributra::Error(QStringLiteral("Clave existente, no se puede duplicar."));
}

void TDMBase::FormatoImportes(db::DataSet& dataSet) {
    for (db::Field* f : dataSet.fields())
        if (f->type() == db::FieldType::Float) {
            f->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
            f->setEditFormat(QStringLiteral("##########.##"));
        }
}

void TDMBase::InicializaCampos(db::DataSet& dataSet) {
    FormatoImportes(dataSet); // first: the controls show the zeros with them
    for (db::Field* f : dataSet.fields()) {
        switch (f->type()) {
        case db::FieldType::Float:
            f->setAsFloat(0);
            break;
        case db::FieldType::Integer:
        case db::FieldType::SmallInt:
            f->setAsInteger(0);
            break;
        default:
            break;
        }
    }
}

int TDMBase::EmpresaContable(int ejercicio) {
    xEmpresa.close();
    xEmpresa.setParam(QStringLiteral("EJERCICIO"), ejercicio);
    xEmpresa.execute();
    // A year with no parameter row gives company 0.
    const int empresa = xEmpresa.eof() ? 0 : xEmpresa.field(QStringLiteral("EMPRESA")).asInteger();
    xEmpresa.close();
    xEmpresa.transaction().commit();
    return empresa;
}

void TDMBase::MuestraErrores() {
    DMMain.prompts().showErrors(framework::errorListText(QDir::currentPath()));
}

void TDMBase::CopiaFichero(const QString& nombre) {
    framework::Prompts& prompts = DMMain.prompts();
    // Answering No leaves the file where it is.
    if (!prompts.question(QStringLiteral("¿ Desea copiar el fichero creado a disquete ?"),
                          QStringLiteral("Confirmación"), framework::Prompts::Icon::Stop))
        return;
    const QString target = prompts.saveFileName(
        {QStringLiteral("Copiar fichero ") + nombre, platform::nativePath(QStringLiteral("A:\\")),
         nombre, QStringLiteral("Fichero TXT (*.txt)|*.txt"), QStringLiteral("txt")});
    if (target.isEmpty())
        return;
    // The file named is taken from the working folder; a non-empty returned text is the failure
    // shown.
    const QString fallo =
        platform::replaceFile(QDir(DMMain.DirectorioTrabajo()).filePath(nombre), target);
    if (!fallo.isEmpty())
        prompts.information(QStringLiteral("No se puede guardar el fichero\n") + fallo);
}
