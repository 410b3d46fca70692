#pragma once

#include "returns/RecordFile.h"

#include "returns/History.h"
#include "returns/ReturnFile.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "framework/TDMBase.h"
#include "returns/LayoutTable.h"

#include <QHash>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Model 340, the monthly declaration of the operations in the VAT register books: a list of
// declarations, each with its issued and received invoice lines, typed or captured from the
// month's register, and written as a file of 500-character records copied for the agency.
class TDMM340 : public TDMBase, public ReturnFile {
public:
    // Of the year the user works in: it lists, makes and files that year's declarations.
    explicit TDMM340(TDMMain& main);
    int ejercicio() const { return ejercicio_; }
    // The declarant's record, an issued invoice's, a received invoice's.
    static const layout::Table kRegistros[3];
    // What the declarant record\'s totals add up.
    static const layout::Total kTotales[4];
    // Its file, as the list of returns holds it.
    static const returns::RecordFile kFichero;

    db::DataSet QEmitidas;
    db::DataSet QRecibidas;

    // The month's register added to the current declaration's lines. False when nothing
    // could be read (no books, or no invoice that month).
    bool CapturaContabilidad();
    // The records: the declarant's, then the issued lines, then the received ones, each
    // numbered from 1 within its book. Nothing is stored: the declaration's totals are
    // counted for the file only.
    QString ComponeFichero();
    // The declaration on screen as a row of the history: its key and kind; no file yet.
    history::Entrada entradaHistorial() override;
    // The declaration filed by the one road to the agency, replacing an earlier file and in
    // spite of errors, and left with the totals of the file written; the user told how it
    // went.
    bool GeneraFichero();
    QString rutaImpresion() const override;
    bool prepare(bool store) override;
    // The file, its totals counted in a transaction of its own that only a file written
    // keeps.
    QByteArray compose() override;
    // The declarant's surname, "_", the month and ".340".
    QString nombreCopia() override;
    void written(const QByteArray& bytes) override;
    void abandoned() override;
    QString writeError() const override;
    // The operation keys a line may take, as the key and the text the list shows ("C-...";
    // the blank key by its name alone).
    std::vector<std::pair<QString, QString>> clavesOperacion();
    // The taxpayer's latest declaration of the month (a new one when there is none), captured
    // when asked, for the road to the agency.
    static std::unique_ptr<ReturnFile> forFiling(TDMMain& main, int contribuyente,
                                                 const QString& periodo,
                                                 returns::Request pedido);

private:
    struct Factura;

    void nuevaLinea(db::DataSet& lineas, const QString& libro);
    int clave(const QString& procedimiento);
    void recalculaEmitida(const QString& campo);
    void recalculaRecibida(const QString& campo);
    QString nif(const db::Statement& factura, int empresa);
    void capturaFactura(const db::Statement& factura, int empresa);
    void emitida(const Factura& f);
    void recibida(const Factura& f);
    // The records, the declarant's totals left by its procedure in `totalesEn`.
    QString compone(db::Transaction& totalesEn);
    QString registro(const layout::Table& tabla, db::DataSet* linea, const db::Statement& r1,
                     const db::Statement& totales);

    const int ejercicio_;
    db::Statement xSubcuenta;
    QHash<QString, QString> cifs_;
    std::optional<db::Transaction> totales_; // of the file composed last, until it is written
};
