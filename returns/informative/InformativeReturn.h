#pragma once

#include "framework/TDMBase.h"
#include "returns/History.h"
#include "returns/LayoutTable.h"
#include "returns/RecordFile.h"
#include "returns/ReturnFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What the informative returns share: a return keyed by its taxpayer (and period), lists of
// declared parties under it, and a file of 500-character records, each ended by CR LF: the
// declarant's record from the model's r1 procedure, then each list's records.
class InformativeReturn : public TDMBase, public ReturnFile {
public:
    // Of the year the user works in; `clave` names the taxpayer's field and, for a model
    // with periods, the period's: the year's field, EJERCICIO, stands between them.
    InformativeReturn(TDMMain& main, QString modelo, QStringList clave);

    // The year of the returns it lists, makes and files.
    int ejercicio() const { return ejercicio_; }

    // The file's records: the declarant's, then every row of each list in its current order.
    QString ComponeFichero();
    // The lists captured from the taxpayer's books; false when nothing was.
    virtual bool CapturaContabilidad() = 0;
    // What the last capture found, in words for the user; nothing to say by default.
    virtual QString resumenCaptura() const { return {}; }
    // The return filed by the one road to the agency, replacing an earlier file and in spite
    // of errors, and the user told how it went; true when the file was written.
    bool GeneraFichero();
    // "mod347.txt": the file the last filing wrote in the working folder.
    QString rutaImpresion() const override;
    const QString& modelo() const { return modelo_; }
    // The return on screen as a row of the history: its key and kind; no file yet.
    history::Entrada entradaHistorial() override;
    // The return is stored first when the caller stores it (the command line); a window
    // writes only a saved return: while it or one of its rows is being edited, nothing.
    bool prepare(bool store) override;
    // The return or one of its rows is being edited.
    bool editando();
    QByteArray compose() override;
    // The copy in the agency's folder of the model and year: the taxpayer's trimmed surname,
    // "_0A." and the model.
    QString nombreCopia() override;
    QString writeError() const override;
    // The taxpayer's return of the period (none for a return of the year) in the record just
    // inserted, as typing its key chooses it: the stored one, or a new one.
    void AbreDeclaracion(int contribuyente, const QString& periodo);
    // The key field that names the taxpayer: "DECLARANTE", "RETENEDOR".
    const QString& campoContribuyente() const { return clave_.front(); }
    // The return of the key chosen, stored when new; a draft's must be stored already
    // (nothingToShow, the new one dropped).
    void guardaPara(returns::Request pedido, const QString& periodo = {});

    // The rules every model's records share. The declarant's: the kind of return, and the
    // number of the one a substitute replaces. A party's: its tax number in the field of
    // the holder or in that of the legal representative, the other blank. An address's
    // street type for the abbreviation stored ("CL" gives "CALLE"), five blanks for one the
    // agency's design does not list.
    static QString tipo(const LayoutWriter& record, const layout::Row& row);
    static QString justificante(const LayoutWriter& record, const layout::Row& row);
    static QString nifTitular(const LayoutWriter& record, const layout::Row& row);
    static QString nifRepresentante(const LayoutWriter& record, const layout::Row& row);
    static QString tipoVia(const LayoutWriter& record, const layout::Row& row);

protected:
    // The return of the key's values (the taxpayer and, with periods, the period: the year
    // is the module's): the stored one, left in edit, or a new one with the taxpayer's contact
    // person, signatory and position.
    void FijaClave(QVariantList valores);

    struct Lista {
        db::DataSet* filas;
        const layout::Table* tabla;
        const char* nombre; // the field that names a row's party, for an error
    };

    // A list of the return: its rows follow the return and each is committed at once.
    void detalle(db::DataSet& lista);
    // The output NUMERO of a numbering procedure given the return's key.
    int numero(const QString& procedimiento);
    // The return's key fields as a statement's parameters.
    void claveEn(db::Statement& statement);
    db::Field& campo(const QString& nombre) { return QMaestro.field(nombre); }
    // The first two characters of the taxpayer's tax office: its province.
    QString provinciaAgencia();
    // A list read again after a capture, on the row it was on while the rows still reach it.
    static void relee(db::DataSet& lista);

    // What the model's records are made of.
    virtual const layout::Table& registroDeclarante() const = 0;
    virtual std::vector<Lista> listas() = 0;

    const QString modelo_;
    const int ejercicio_;
    const QStringList clave_;

private:
    void nuevaDeclaracion(const QVariantList& valores);
    QString registro(const layout::Table& tabla, db::DataSet* fila);

    const db::Statement* r1_ = nullptr;
};
