#pragma once

#include "returns/RecordFile.h"

#include <memory>

#include "db/Statement.h"
#include "returns/informative/InformativeReturn.h"

#include <QHash>
#include <QString>

// Model 347, the yearly declaration of operations with third parties: one return per
// taxpayer, its declared parties (above 3.005,06 euros in the year, quarter by quarter) and
// its rented business premises; captured from the VAT register of the taxpayer's books and
// written as a file of 500-character records.
class TDMM347 : public InformativeReturn {
public:
    // Operations up to this amount in the year are not declared.
    static constexpr double kUmbral = 3005.06;
    // The declarant's record, a declared party's, a premises'.
    static const layout::Table kRegistros[3];
    // What the declarant record\'s totals add up.
    static const layout::Total kTotales[4];
    // Its file, as the list of returns holds it.
    static const returns::RecordFile kFichero;

    explicit TDMM347(TDMMain& main);

    db::DataSet QDeclarados;
    db::DataSet QInmuebles;

    // The taxpayer's return, made (with the taxpayer's contact person, signatory and
    // position) when it has none; left in edit.
    void FijaDeclarante(int declarante);
    // The declared parties of the taxpayer's VAT register, added to those already there.
    // False when the taxpayer has no books or they do not open (the user told).
    bool CapturaContabilidad() override;
    // "Captura de contabilidad: 6 de 7 contrapartes superan los 3.005,06 € del año…".
    QString resumenCaptura() const override;
    // The taxpayer's return chosen (or made) and captured when asked, for the road to the
    // agency; a capture asked for and not made is an error.
    static std::unique_ptr<ReturnFile> forFiling(TDMMain& main, int contribuyente,
                                                 const QString& periodo,
                                                 returns::Request pedido);
    // The two letters the agency's designs name a country of the register's list by: the
    // code itself when it is one ("FR"), the one its three letters stand for ("FRA");
    // empty when it has none.
    QString codigoPais(const QString& pais);

private:
    int contrapartes_ = 0; // of the last capture
    int declarados_ = 0;
    // One working row of the capture: a counterpart's invoices of one key, in cents.
    struct Acumulado {
        QString nombre;
        QString provincia;
        qint64 trimestres[4] = {0, 0, 0, 0};
        qint64 importe = 0;
        qint64 importeCC = 0;
        int cc = 0;
        int sp = 0;
    };
    struct Subcuenta {
        QString cif;
        QString codigoPostal;
        bool existe = false;
    };

    const layout::Table& registroDeclarante() const override { return kRegistros[0]; }
    std::vector<Lista> listas() override;
    void nuevoDeclarado();
    void nuevoInmueble();
    Subcuenta subcuenta(const QString& codigo, int empresa);
    void guardaRegistro(const QString& clave, const QString& nif, const Acumulado& a);
    // The parties above the threshold declared from the working rows; how many.
    int insertaDeclarados();
    // A party abroad is declared with its country's two letters: one without them is refused.
    void compruebaPais();

    db::Statement xSubcuenta;
    db::Statement xPais;
    QHash<QString, Subcuenta> subcuentas_;
};
