/*
 * Keeps the record logic shared by models 310 and 311; the only difference between them is the
 * name of the form-of-payment field. A new record gets today's date in the signature and an ESTADO
 * of 0. Choosing a taxpayer copies its payment, account, municipality and contact into the record.
 * The static layout rules let the file writer ask the record's module for the declaration type and
 * for the taxpayer's identification.
 */
#include "returns/periodic/SimplifiedVatReturn.h"

#include "config/TDMMain.h"
#include "db/Value.h"
#include "returns/LayoutWriter.h"
#include "util/Cents.h"
#include "util/UUtiles.h"

SimplifiedVatReturn::SimplifiedVatReturn(TDMMain& main, const Model& model, QString formaPago)
    : PeriodicReturn(main, model), formaPago_(std::move(formaPago)) {}

void SimplifiedVatReturn::QMaestroNewRecord() {
    InicializaCampos();
    const QDate hoy = QDate::currentDate();
    // C902 to C904 hold today's day, month name and year; C901, the place, is filled from the
    // taxpayer.
    campo(QStringLiteral("C902")).setAsString(QString::number(hoy.day()));
    campo(QStringLiteral("C903")).setAsString(UUtiles::NombreMes(hoy.month()));
    campo(QStringLiteral("C904")).setAsString(QString::number(hoy.year()));
    campo(QStringLiteral("ESTADO")).setAsInteger(0);
}

void SimplifiedVatReturn::DatosContribuyente() {
    // A model without periods is annual. Only then does the query gain " sin_actividad," before
    // persona, and only then is that value copied to C501.
    const bool anual = !model().conPeriodo();
    leeContribuyente(
        QStringLiteral("select fp, ccc, municipio,%1 persona, telefono from t_contribuyentes "
                       "where contribuyente = :contribuyente")
            .arg(anual ? QStringLiteral(" sin_actividad,") : QString()),
        [&](db::Statement& row) {
            // Paid by debit to the account when the register has a way of payment.
            campo(formaPago_).setAsInteger(row.field(QStringLiteral("FP")).asInteger() != 0 ? 2 : 1);
            // The account is kept in ccc_ as well as in C7CCC, and cuentaContribuyente reads it
            // from ccc_.
            ccc_ = row.field(QStringLiteral("CCC")).asString();
            campo(QStringLiteral("C7CCC")).setValue(row.field(QStringLiteral("CCC")).variant());
            campo(QStringLiteral("C901"))
                .setValue(row.field(QStringLiteral("MUNICIPIO")).variant());
            campo(QStringLiteral("CONTACTO"))
                .setValue(row.field(QStringLiteral("PERSONA")).variant());
            campo(QStringLiteral("TELEFONO"))
                .setValue(row.field(QStringLiteral("TELEFONO")).variant());
            if (anual)
                campo(QStringLiteral("C501"))
                    .setAsInteger(row.field(QStringLiteral("SIN_ACTIVIDAD")).asInteger());
        });
}

// The first rule that applies: to compensate, negative, then by the form of payment.
QString SimplifiedVatReturn::tipoDeclaracion() {
    // A compensation amount above zero cents wins over every other rule, even a ticked negative:
    // C401 0.50 with TIPO 1 gives "C".
    if (util::cents(campo(QStringLiteral("C401")).asFloat()) > 0)
        return QStringLiteral("C");
    if (campo(QStringLiteral("TIPO")).asInteger() == 1)
        return QStringLiteral("N");
    switch (campo(formaPago_).asInteger()) {
    case 0:
        return QStringLiteral("N");
    case 1:
        return QStringLiteral("I");
    case 2:
        return QStringLiteral("G");
    case 3:
        return QStringLiteral("U");
    default:
        // A payment code outside 0 to 3 gives a blank character.
        return QStringLiteral(" ");
    }
}

QString SimplifiedVatReturn::tipo(const LayoutWriter& record, const layout::Row&) {
    // These rules reach the module that composes the record, so they need a module to be passed to
    // composeReturn.
    return record.module<SimplifiedVatReturn>().tipoDeclaracion();
}

QString SimplifiedVatReturn::identificacionCorta(const LayoutWriter& record, const layout::Row&) {
    return record.module<SimplifiedVatReturn>().DMMain.IdentificacionCorta(
        record.value(QStringLiteral("CONTRIBUYENTE")).asInteger());
}

QString SimplifiedVatReturn::identificacionCompleta(const LayoutWriter& record,
                                                    const layout::Row&) {
    return record.module<SimplifiedVatReturn>().DMMain.IdentificacionCompleta(
        record.value(QStringLiteral("CONTRIBUYENTE")).asInteger());
}
