// Model 340: the records field by field as the agency's design places them, the quotas that
// follow the base and the rates, the defaults of declarations and lines, the capture of a
// month of the VAT register into both books, the file and its copy, the command line.
#include "returns/informative/TDMM340.h"
#include "FixedFields.h"
#include "InformativeFixture.h"
#include "returns/FileViewer.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/office/FileCommand.h"
#include "util/Error.h"
#include "util/Win1252.h"

#include <QDate>
#include <QDateTime>

#include <utility>
#include <vector>

namespace {

// Taxpayer 12's books of 2018 (company 7). March holds one invoice of every kind the capture
// tells apart: E- issued, R- received; X- are the invoices of other months and companies.
// Without a CIF the counterpart comes from the chart, by the subaccount the entry names.
const QString kLibros = QStringLiteral(R"(
INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '40000001', 'PROVEEDOR DOS', 'B 30000055');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '41000004', 'ACREEDOR', 'F30000066');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '43000002', 'CAJA SA', 'A-30.000.022');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '43000003', 'POR HABER', 'B30000044');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '57000000', 'CAJA', 'J30000057');

INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE2, TIPO2, IVA2)
VALUES (7, 2018, 1, '2018-03-01', '2018-02-27', 'E-1', 'Cliente  uno, s.l.', 'B-30.000.011', 'R', '0', '9', '43000001', '70000000', 100, 21, 21, 50, 10, 5);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE3, TIPO3, IVA3, CC, DEVENGO, FECHA_LIQUIDACION, IMPORTE_LIQUIDADO, LIQUIDA_CLAVE, LIQUIDA_MEDIO)
VALUES (7, 2018, 2, '2018-03-05', '2018-03-05', 'E-2', 'CAJA SA', NULL, 'R', '0', '9', '43000002', '70000000', 200, 21, 42, 100, 4, 4, 1, 1, '2018-03-20', 150, 'C', 'ES12 3456');
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE_REC1, TIPO_REC1, IVA_REC1, BASE0, DEVENGO, FECHA_LIQUIDACION, IMPORTE_LIQUIDADO, LIQUIDA_CLAVE, LIQUIDA_MEDIO)
VALUES (7, 2018, 3, '2018-03-06', '2018-03-06', 'E-3', 'RECARGO SL', 'B30000033', 'R', '0', '9', '43000001', '70000000', 100, 21, 21, 100, 5.2, 5.2, 30, 1, '2018-03-30', 156.2, 'O', 'EFECTIVO');
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 4, '2018-03-07', '2018-03-07', 'E-4', 'EXTRANJERO', 'X1234567', 'R', '0', '9', '43000001', '70000000', 80);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 5, '2018-03-08', '2018-03-08', 'E-5', 'DUPONT SARL', 'FR12345678901', 'R', '5', '9', '43000001', '70000000', 1000);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 6, '2018-03-09', '2018-03-09', 'E-6', 'MULLER GMBH', 'DE999999999', 'R', '6', '9', '43000001', '70500000', 300);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 7, '2018-03-12', '2018-03-12', 'E-7', 'INVERSION SL', 'B30000077', 'R', '4', '9', '43000001', '70000000', 400);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 8, '2018-03-13', '2018-03-13', 'E-8', 'EXPORT SL', 'B30000088', 'R', '2', '9', '43000001', '70000000', 500);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 9, '2018-03-14', '2018-03-14', 'E-9', 'ALQUILER SL', 'B30000099', 'R', '0', 'B', '43000001', '75200000', 1000, 21, 210);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE0)
VALUES (7, 2018, 10, '2018-03-15', '2018-03-15', 'E-10', 'SUPERREDUCIDO SL', 'B30000010', 'R', '3', '9', '43000001', '70000000', 100, 4, 4, 20);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE2, TIPO2, IVA2, BASE0)
VALUES (7, 2018, 11, '2018-03-16', '2018-03-16', 'E-11', 'AGRICOLA SL', 'B30000012', 'R', '1', '9', '43000001', '70000000', 100, 10, 10, 10);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, CC)
VALUES (7, 2018, 12, '2018-03-19', '2018-03-19', 'E-12', 'ALQUILER CAJA SL', 'B30000013', 'R', '0', 'B', '43000001', '75200000', 500, 21, 105, 1);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, CC)
VALUES (7, 2018, 13, '2018-03-20', '2018-03-20', 'E-13', 'CAJA SUPER SL', 'B30000014', 'R', '3', '9', '43000001', '70000000', 100, 4, 4, 1);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, CC, DEVENGO, FECHA_LIQUIDACION, IMPORTE_LIQUIDADO, LIQUIDA_CLAVE, LIQUIDA_MEDIO)
VALUES (7, 2018, 14, '2018-03-21', '2018-03-21', 'E-14', 'CAJA UNA SL', 'B30000015', 'R', '0', '9', '43000001', '70000000', 100, 21, 21, 1, 1, '2018-03-31', 121, 'T', 'CHEQUE 7');
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER)
VALUES (7, 2018, 15, '2018-03-22', '2018-03-22', 'E-15', 'SIN BASES SL', 'B30000016', 'R', '0', '9', '43000001', '70000000');
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 16, '2018-03-31', '2018-03-31', 'E-16', 'POR HABER', NULL, 'R', '0', '7', '57200000', '43000003', 10, 21, 2.1);

INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE2, TIPO2, IVA2, BASE0)
VALUES (7, 2018, 21, '2018-03-02', '2018-03-01', 'R-1', 'Proveedor  dos (sucursal)', NULL, 'S', '0', '4', '60000000', '40000001', 100, 21, 21, 200, 10, 20, 50);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE3, TIPO3, IVA3, CC, DEVENGO, FECHA_LIQUIDACION, IMPORTE_LIQUIDADO, LIQUIDA_CLAVE, LIQUIDA_MEDIO)
VALUES (7, 2018, 22, '2018-03-05', '2018-03-05', 'R-2', 'CAJA PROVEEDOR SL', 'B30000023', 'S', '0', '4', '60000000', '40000001', 100, 21, 21, 10, 4, 0.4, 1, 1, '2018-03-28', 60, 'O', 'EFECTIVO');
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 23, '2018-03-06', '2018-03-06', 'R-3', 'LOCAL ALQUILADO SL', 'B30000024', 'S', '0', 'B', '62100000', '41000009', 1000, 21, 210);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, CC)
VALUES (7, 2018, 24, '2018-03-07', '2018-03-07', 'R-4', 'LOCAL EN CAJA SL', 'B30000025', 'S', '0', 'B', '62100000', '41000009', 300, 21, 63, 1);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, CC)
VALUES (7, 2018, 25, '2018-03-08', '2018-03-08', 'R-5', 'UNA CAJA SL', 'B30000026', 'S', '0', '4', '60000000', '40000001', 100, 10, 10, 1);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 26, '2018-03-09', '2018-03-09', 'R-6', 'ROSSI SPA', 'IT01234567897', 'S', '2', '4', '60000000', '40000001', 1000, 10, 100);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 27, '2018-03-12', '2018-03-12', 'R-7', 'SERVICIOS IRLANDA', 'IE6388047V', 'S', '6', '4', '62900000', '41000001', 200, 21, 42);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 28, '2018-03-13', '2018-03-13', 'R-8', 'IMPORTACION SL', 'B30000028', 'S', '3', '4', '60000000', '40000001', 700);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1)
VALUES (7, 2018, 29, '2018-03-14', '2018-03-14', 'R-9', 'SUJETO PASIVO SL', 'B30000029', 'S', '5', '4', '60000000', '40000001', 500, 105);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 30, '2018-03-15', '2018-03-15', 'R-10', 'ACREEDOR', NULL, 'S', '0', '1', '41000004', '57200000', 100, 21, 21);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 31, '2018-03-16', '2018-03-16', 'R-11', 'FUERA DEL PLAN', '   ', 'S', '0', '4', '60000000', '40000099', 100, 21, 21);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 32, '2018-03-19', '2018-03-19', 'R-12', 'ASIENTO SIN CLASE', NULL, 'S', '0', '3', '60000000', '40000001', 100, 21, 21);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 33, '2018-03-20', '2018-03-20', 'R-13', 'SIN NUMERO', '-./', 'S', '0', '4', '60000000', '40000001', 100, 21, 21);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER)
VALUES (7, 2018, 34, '2018-03-21', '2018-03-21', 'R-14', 'SIN BASES SL', 'B30000034', 'S', '0', '4', '60000000', '40000001');
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1)
VALUES (7, 2018, 35, '2018-03-22', '2018-03-22', 'R-15', 'SIN CUOTA SL', 'B30000035', 'S', '0', '4', '60000000', '40000001', 100, 21);

INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (7, 2018, 41, '2018-02-28', '2018-02-28', 'X-1', 'FEBRERO SL', 'B30000017', 'S', '0', '4', '60000000', '40000001', 100, 21, 21);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1, BASE2, TIPO2, IVA2)
VALUES (7, 2018, 42, '2018-04-01', '2018-04-01', 'X-2', 'ABRIL SL', 'B30000018', 'R', '0', '9', '43000001', '70000000', 100, 21, 21, 50, 10, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, FECHA_DCTO, NUMERO_FRA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, TIPO1, IVA1)
VALUES (6, 2018, 43, '2018-03-10', '2018-03-10', 'X-3', 'OTRA EMPRESA SL', 'B30000019', 'R', '0', '9', '43000001', '70000000', 100, 21, 21);
)");

// What the capture fills in a line, in this order.
const QStringList kCaptura = {
    QStringLiteral("IDENTIFICACION_FRA"),   QStringLiteral("FECHA_FRA"),
    QStringLiteral("FECHA_OPERACION"),      QStringLiteral("NIF_DECLARADO"),
    QStringLiteral("NOI"),                  QStringLiteral("COD_PAIS"),
    QStringLiteral("CLAVE_IDENTIFICACION"), QStringLiteral("CLAVE_OP"),
    QStringLiteral("DESGLOSE"),             QStringLiteral("TIPO_IMPOSITIVO"),
    QStringLiteral("BASE"),                 QStringLiteral("CUOTA"),
    QStringLiteral("TIPO_RECARGO"),         QStringLiteral("CUOTA_RECARGO"),
    QStringLiteral("IMPORTE_FRA"),
};
// These are the collection and payment fields compared by the capture test. The invoice number
// comes first so that each line can be picked by invoice with section(u'|', 0, 0).
const QStringList kLiquidacion = {
    QStringLiteral("IDENTIFICACION_FRA"), QStringLiteral("FECHA_LIQUIDACION"),
    QStringLiteral("IMPORTE_LIQUIDADO"),  QStringLiteral("MEDIO_LIQUIDACION"),
    QStringLiteral("DETALLE_LIQUIDACION"),
};

// lineas writes these fields with two decimals, the rate among them. A rate of 21 therefore reads
// "21.00" and an unset amount "0.00" in the expected lines.
const QStringList kImportes = {
    QStringLiteral("TIPO_IMPOSITIVO"), QStringLiteral("BASE"),
    QStringLiteral("CUOTA"),           QStringLiteral("IMPORTE_FRA"),
    QStringLiteral("BASE_A_COSTE"),    QStringLiteral("TIPO_RECARGO"),
    QStringLiteral("CUOTA_RECARGO"),   QStringLiteral("COBRADO_METALICO"),
    QStringLiteral("IMPORTE_LIQUIDADO"),
};

// This gives a 2018 date at midnight as a QDateTime for the date fields of a line. lineas reads
// those fields back with asDate, so the time part never reaches a comparison.
QDateTime fecha(int mes, int dia) {
    return QDate(2018, mes, dia).startOfDay();
}

// The list is taken by value and the copy is sorted, so comparisons do not depend on the order of
// lines in a dataset. The order is textual, so "E-10" sorts before "E-2".
QStringList ordenadas(QStringList lista) {
    lista.sort();
    return lista;
}

// dm.QMaestro holds the declarations, and dm.QEmitidas and dm.QRecibidas hold the issued and
// received lines of the current declaration. NewDeclarationsAndLinesStartFromTheirDefaults shows
// that moving to another declaration changes which lines they hold.
class TDMM340Test : public InformativeTest<TDMM340> {
protected:
    // This returns the field itself, so a setAs call writes into the declaration row that is
    // current now.
    db::Field& declaracion(const char* campo) {
        return dm.QMaestro.field(QLatin1String(campo));
    }

    // A saved declaration of the taxpayer and month, now the current one; its key.
    int nuevaDeclaracion(int declarante, const QString& periodo) {
        // The row is posted before ID is read, because the key is assigned on saving. The new
        // declaration stays current, so its line lists start empty.
        dm.QMaestro.append();
        declaracion("DECLARANTE").setAsInteger(declarante);
        declaracion("PERIODO").setAsString(periodo);
        dm.QMaestro.post();
        return declaracion("ID").asInteger();
    }

    // A new line of the list with the values, assigned in their order.
    static void anade(db::DataSet& lista,
                      std::initializer_list<std::pair<const char*, QVariant>> valores) {
        // Each call appends and posts one line. The pairs are assigned in the order written
        // because each assignment recomputes what depends on it: a BASE given after TIPO_RECARGO
        // still gets its surcharge, but a CUOTA given before BASE is replaced by the quota the
        // base yields.
        lista.append();
        for (const auto& [campo, valor] : valores)
            lista.field(QLatin1String(campo)).setValue(valor);
        lista.post();
    }

    // Each line of a list as the fields named, "|" between them, sorted: amounts and rates
    // with two decimals, dates as the file writes them.
    static QStringList lineas(db::DataSet& lista, const QStringList& campos) {
        // The loop moves the list's own cursor from first to eof, so the cursor is past the last
        // line on return. A null date gives an empty string, which is why the exempt line of E-3
        // reads "E-3||0.00| |".
        QStringList todas;
        for (lista.first(); !lista.eof(); lista.next()) {
            QStringList valores;
            for (const QString& nombre : campos) {
                const db::Field& f = lista.field(nombre);
                // Amounts are tested before the FECHA prefix. No name in kImportes starts with
                // FECHA, so each field takes exactly one branch.
                if (kImportes.contains(nombre))
                    valores << QString::number(f.asFloat(), 'f', 2);
                else if (nombre.startsWith(QLatin1String("FECHA")))
                    valores << (f.isNull() ? QString()
                                           : f.asDate().toString(QStringLiteral("yyyyMMdd")));
                else
                    valores << f.asString();
            }
            // An empty value leaves two bars side by side. "B30000011||ES" is a line with a NIF,
            // an empty NOI and country ES.
            todas << valores.join(u'|');
        }
        return ordenadas(todas);
    }

    // These are the records of the file as ComponeFichero composes it now. Composing this way
    // stores no totals, as TheTotalsAreStoredOnlyWithTheFileWritten checks.
    QStringList registros() { return registrosDe(dm.ComponeFichero()); }

    // Each record is followed by CRLF and the whole is encoded to Windows-1252, giving the bytes
    // viewFile is handed. Five records of 500 characters make 5 × 502 = 2510 bytes.
    static QByteArray fichero(const QStringList& registros) {
        QString texto;
        for (const QString& r : registros)
            texto += r + QStringLiteral("\r\n");
        return util::toWin1252(texto);
    }

    // The rows of a select as another workstation reads them: what was committed.
    QStringList consulta(const QString& sql) {
        // The statement runs on test.main.Database with TLocal, not through dm's datasets. It
        // therefore sees stored rows, not values dm holds in a row still being typed.
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(sql);
        s.execute();
        QStringList filas;
        for (; !s.eof(); s.next()) {
            QStringList columnas;
            for (const QVariant& v : s.row())
                columnas << v.toString();
            filas << columnas.join(u'|');
        }
        s.close();
        // TLocal is committed after every query, so each call to consulta starts a new read.
        test.main.TLocal.commit();
        return filas;
    }

    // This is the path of the copy in the drive's aeat/340_2018 folder. The file name keeps a
    // double blank, although the records write the declarant's name with single blanks.
    QString copia(const char* periodo) const {
        return drive.file(QStringLiteral("aeat/340_2018/GARCIA  DE LA FUENTE_") +
                          QLatin1String(periodo) + QStringLiteral(".340"));
    }
};

TEST_F(TDMM340Test, TheRecordsHoldEveryFieldWhereTheAgencyReadsIt) {
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set TELEFONO = '968123456' where CONTRIBUYENTE = 12"));
    // The declaration gets every field of the declarant record. ORDEN 7 shows up as the trailing
    // 0007 of the 13 characters at 108, just after the period 03.
    dm.QMaestro.append();
    declaracion("DECLARANTE").setAsInteger(12);
    declaracion("PERIODO").setAsString(QStringLiteral("03"));
    declaracion("ORDEN").setAsInteger(7);
    declaracion("PERSONA").setAsString(QStringLiteral("ANA  GARCIA"));
    // TIPO 1 with a receipt number fills positions 121 to 135 with "C " and that number.
    // TheKindOfDeclarationFillsPositions121To135 goes through the other kinds.
    declaracion("TIPO").setAsInteger(1);
    declaracion("JUSTIFICANTE").setAsString(QStringLiteral("3400000000123"));
    declaracion("NIF_REPRESENTANTE").setAsString(QStringLiteral("B30000099"));
    declaracion("CE_M303").setAsString(QStringLiteral("A1B2C3D4E5F6G7H8"));
    dm.QMaestro.post();

    // A corrective invoice issued with every field, the quotas computed from the base; and
    // one with the defaults, its one-character keys emptied.
    anade(dm.QEmitidas, {
            {"NIF_DECLARADO", "B30000011"},
            {"NIF_REPRESENTANTE", "12345678Z"},
            {"RAZON_SOCIAL", "CLIENTE  UNO SL"},
            {"COD_PAIS", "FR"},
            {"CLAVE_IDENTIFICACION", 3},
            {"NOI", "AB-123456"},
            {"CLAVE_OP", "R"},
            {"FECHA_FRA", fecha(3, 5)},
            {"FECHA_OPERACION", fecha(3, 4)},
            {"BASE", -1000.40},
            {"TIPO_RECARGO", 5.2},
            {"BASE_A_COSTE", -800.25},
            {"IDENTIFICACION_FRA", "R-2018/001"},
            {"NUMERO_FRAS", 3},
            {"DESGLOSE", 2},
            {"INTERVALO_ACUM_ID_1", "A-1"},
            {"INTERVALO_ACUM_ID_2", "A-3"},
            {"ID_FRA_RECTIFICADA", "F-2018/077"},
            {"SIT_INMUEBLE", 1},
            {"REF_CATASTRAL", "1234567AB1234C0001XY"},
            {"COBRADO_METALICO", 6500.75},
            {"EJERCICIO_COBRO", 2018},
            {"FECHA_LIQUIDACION", fecha(3, 20)},
            {"IMPORTE_LIQUIDADO", 1262.5},
            {"MEDIO_LIQUIDACION", "C"},
            {"DETALLE_LIQUIDACION", "ES91 2100 0418 4502 0005 1332"},
        });
    // This line keeps the defaults. CLAVE_IDENTIFICACION 0 and an empty CLAVE_OP come out as
    // single blanks at 78 and 100. The rate defaults to 21, so base 100 gives quota 21.00 and
    // invoice 121.00.
    anade(dm.QEmitidas, {
            {"NIF_DECLARADO", "B30000022"},
            {"FECHA_FRA", fecha(3, 10)},
            {"FECHA_OPERACION", fecha(3, 10)},
            {"BASE", 100.0},
            {"CLAVE_IDENTIFICACION", 0},
            {"CLAVE_OP", ""},
        });
    // Received: the fields that only an issued invoice carries stay out of the record.
    anade(dm.QRecibidas, {
            {"NIF_DECLARADO", "A30000033"},
            {"RAZON_SOCIAL", "PROVEEDOR DOS SA"},
            {"CLAVE_OP", "C"},
            {"FECHA_FRA", fecha(3, 2)},
            {"FECHA_OPERACION", fecha(3, 3)},
            {"TIPO_IMPOSITIVO", 10.0},
            {"BASE", 300.0},
            {"IDENTIFICACION_FRA", "P-55"},
            {"NUMERO_FRAS", 12},
            {"DESGLOSE", 2},
            {"INTERVALO_ACUM_ID_1", "P-50"},
            {"INTERVALO_ACUM_ID_2", "P-61"},
            {"ID_FRA_RECTIFICADA", "NO SE ESCRIBE"},
            {"TIPO_RECARGO", 5.2},
            {"SIT_INMUEBLE", 2},
            {"REF_CATASTRAL", "NO SE ESCRIBE"},
            {"COBRADO_METALICO", 9000.0},
            {"EJERCICIO_COBRO", 2018},
            {"FECHA_LIQUIDACION", fecha(3, 25)},
            {"IMPORTE_LIQUIDADO", 330.0},
            {"MEDIO_LIQUIDACION", "T"},
            {"DETALLE_LIQUIDACION", "CHEQUE 123"},
        });
    // The default rate of 21 on a base of 50 gives quota 10.50 and invoice 60.50.
    anade(dm.QRecibidas, {
            {"NIF_DECLARADO", "B30000044"},
            {"FECHA_FRA", fecha(3, 9)},
            {"FECHA_OPERACION", fecha(3, 9)},
            {"BASE", 50.0},
            {"CLAVE_IDENTIFICACION", 0},
        });

    // The five records are the declarant record, the two issued lines in the order added, then the
    // two received lines.
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 5);
    {
        // Negative totals carry N in place of the sign, then cents: −550.40 gives
        // N00000000000055040, the quotas give −148.58, and the invoices −751.00. 138 counts the
        // four lines.
        SCOPED_TRACE("declarante");
        // Totals of the four lines: bases -1000.40 + 100 + 300 + 50, quotas -210.08 + 21 +
        // 30 + 10.50, invoices -1262.50 + 121 + 330 + 60.50.
        expectFields(r[0], {
                {1, 8, "13402018"},
                {9, 9, "12345678Z"},
                {18, 40, QStringLiteral("GARCIA DE LA FUENTE ANA MARIA").leftJustified(40)},
                {58, 1, "T"},
                {59, 9, "968123456"},
                {68, 40, QStringLiteral("ANA GARCIA").leftJustified(40)},
                {108, 13, "3402018030007"},
                {121, 2, "C "},
                {123, 13, "3400000000123"},
                {136, 2, "03"},
                {138, 9, "000000004"},
                {147, 18, "N00000000000055040"},
                {165, 18, "N00000000000014858"},
                {183, 18, "N00000000000075100"},
                {201, 190, blanks(190)},
                {391, 9, "B30000099"},
                {400, 16, "A1B2C3D4E5F6G7H8"},
                {416, 85, blanks(85)},
            });
    }
    {
        SCOPED_TRACE("factura expedida completa");
        // −1000.40 at 21% gives −210.084, written as −210.08. The 5.2% surcharge gives −52.0208,
        // written as −52.02 at 371. The invoice is −1000.40 − 210.08 − 52.02 = −1262.50 at 150.
        // The rate 21 reads "02100", five digits with two decimals. 218 is the line's number in
        // the issued book.
        expectFields(r[1], {
                {1, 8, "23402018"},
                {9, 9, "12345678Z"},
                {18, 9, "B30000011"},
                {27, 9, "12345678Z"},
                {36, 40, QStringLiteral("CLIENTE UNO SL").leftJustified(40)},
                {76, 2, "FR"},
                {78, 1, "3"},
                {79, 20, QStringLiteral("AB-123456").leftJustified(20)},
                {99, 1, "E"},
                {100, 1, "R"},
                {101, 8, "20180305"},
                {109, 8, "20180304"},
                {117, 5, "02100"},
                {122, 14, "N0000000100040"},
                {136, 14, "N0000000021008"}, // -210.084 to the cent
                {150, 14, "N0000000126250"},
                {164, 14, "N0000000080025"},
                {178, 40, QStringLiteral("R-2018/001").leftJustified(40)},
                {218, 18, QStringLiteral("1").rightJustified(18)},
                {236, 8, "00000003"},
                {244, 2, "02"},
                {246, 40, QStringLiteral("A-1").leftJustified(40)},
                {286, 40, QStringLiteral("A-3").leftJustified(40)},
                {326, 40, QStringLiteral("F-2018/077").leftJustified(40)},
                {366, 5, "00520"},
                {371, 14, "N0000000005202"},
                {385, 1, "1"},
                {386, 25, QStringLiteral("1234567AB1234C0001XY").leftJustified(25)},
                {411, 15, "000000000650075"},
                {426, 4, "2018"},
                {430, 15, QString(15, u'0')},
                {445, 8, "20180320"},
                {453, 13, "0000000126250"},
                {466, 1, "C"},
                {467, 34, QStringLiteral("ES91 2100 0418 4502 0005 1332").leftJustified(34)},
            });
    }
    {
        SCOPED_TRACE("factura expedida por defecto");
        expectFields(r[2], {
                {1, 8, "23402018"},
                {9, 9, "12345678Z"},
                {18, 9, "B30000022"},
                {27, 49, blanks(49)},
                {76, 2, "ES"},
                {78, 1, " "},
                {79, 20, blanks(20)},
                {99, 1, "E"},
                {100, 1, " "},
                {101, 8, "20180310"},
                {109, 8, "20180310"},
                {117, 5, "02100"},
                {122, 14, " 0000000010000"},
                {136, 14, " 0000000002100"},
                {150, 14, " 0000000012100"},
                {164, 14, " 0000000000000"},
                {178, 40, blanks(40)},
                {218, 18, QStringLiteral("2").rightJustified(18)},
                {236, 8, "00000001"},
                {244, 2, "01"},
                {246, 120, blanks(120)},
                {366, 5, "00000"},
                {371, 14, " 0000000000000"},
                {385, 1, " "},
                {386, 25, blanks(25)},
                {411, 15, QString(15, u'0')},
                {426, 4, "0000"},
                {430, 15, QString(15, u'0')},
                {445, 8, "00000000"},
                {453, 13, QString(13, u'0')},
                {466, 1, " "},
                {467, 34, blanks(34)},
            });
    }
    {
        SCOPED_TRACE("factura recibida completa");
        // The received layout matches the issued one up to 235 and then differs. The count of
        // invoices takes 18 digits at 236, the breakdown sits at 254, the intervals at 256 and
        // 296, and the collection fields follow from 336. 10% on 300 gives "01000", 30.00 and
        // 330.00. The 5.2 surcharge typed for this line does not appear.
        expectFields(r[3], {
                {1, 8, "23402018"},
                {9, 9, "12345678Z"},
                {18, 9, "A30000033"},
                {27, 9, blanks(9)},
                {36, 40, QStringLiteral("PROVEEDOR DOS SA").leftJustified(40)},
                {76, 2, "ES"},
                {78, 1, "1"},
                {79, 20, blanks(20)},
                {99, 1, "R"},
                {100, 1, "C"},
                {101, 8, "20180302"},
                {109, 8, "20180303"},
                {117, 5, "01000"},
                {122, 14, " 0000000030000"},
                {136, 14, " 0000000003000"},
                {150, 14, " 0000000033000"},
                {164, 14, " 0000000000000"},
                {178, 40, QStringLiteral("P-55").leftJustified(40)},
                {218, 18, QStringLiteral("1").rightJustified(18)}, // numbered anew
                {236, 18, "000000000000000012"},
                {254, 2, "02"},
                {256, 40, QStringLiteral("P-50").leftJustified(40)},
                {296, 40, QStringLiteral("P-61").leftJustified(40)},
                {336, 1, " "},
                {337, 13, QString(13, u'0')},
                {350, 8, "20180325"},
                {358, 13, "0000000033000"},
                {371, 1, "T"},
                {372, 34, QStringLiteral("CHEQUE 123").leftJustified(34)},
                {406, 95, blanks(95)},
            });
        // The rectified invoice and the cadastral reference typed on the received line appear
        // nowhere in its record.
        EXPECT_FALSE(r[3].contains(QStringLiteral("NO SE ESCRIBE")));
    }
    {
        SCOPED_TRACE("factura recibida por defecto");
        // The default received line is number 2 of its own book. Everything after its collection
        // fields, from 372 to 500, is blank.
        expectFields(r[4], {
                {18, 9, "B30000044"},
                {76, 2, "ES"},
                {78, 1, " "},
                {99, 1, "R"},
                {100, 1, " "},
                {117, 5, "02100"},
                {122, 14, " 0000000005000"},
                {136, 14, " 0000000001050"},
                {150, 14, " 0000000006050"},
                {218, 18, QStringLiteral("2").rightJustified(18)},
                {236, 18, "000000000000000001"},
                {254, 2, "01"},
                {256, 80, blanks(80)},
                {336, 1, " "},
                {337, 13, QString(13, u'0')},
                {350, 8, "00000000"},
                {358, 13, QString(13, u'0')},
                {371, 1, " "},
                {372, 129, blanks(129)},
            });
    }

    // The viewer reads each record through its type; a letter in an amount is named.
    const FileView vista = viewFile(fichero(r));
    EXPECT_TRUE(vista.recognized);
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    // The viewer names each record by type and book: one declarant record, then two lines of each
    // book.
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de declarante (tipo 1)")).size(), 1);
    EXPECT_EQ(
        vista.lines.filter(QStringLiteral("registro de factura expedida (tipo 2)")).size(), 2);
    EXPECT_EQ(
        vista.lines.filter(QStringLiteral("registro de factura recibida (tipo 2)")).size(), 2);
    // The viewer shows amounts with a decimal comma and the euro sign, here the issued quota of
    // −210.08.
    EXPECT_TRUE(vista.lines.join(u'\n').contains(QStringLiteral("-210,08 €")));
    QStringList danado = r;
    // Index 122 of the 0-based string is position 123, the first digit of the base after its sign
    // at 122. A letter there must give exactly one fault.
    danado[1][122] = u'X';
    EXPECT_EQ(viewFile(fichero(danado)).faults, 1);

    // A declarant's number shorter than nine is zero-filled in every record, and the fields
    // after it keep their places.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set NIF = 'B3000001' where CONTRIBUYENTE = 12"));
    const QStringList corto = registros();
    ASSERT_EQ(corto.size(), 5);
    // Positions 9 to 17 are nine characters. The eight-character NIF is zero-filled on the left in
    // the declarant record and in every line.
    for (const QString& registro : corto)
        EXPECT_EQ(at(registro, 9, 17), QStringLiteral("0B3000001"));
    // Padding the NIF does not shift what follows: the name still starts at 18, and so does the
    // line's own NIF.
    EXPECT_EQ(at(corto[0], 18, 57),
              QStringLiteral("GARCIA DE LA FUENTE ANA MARIA").leftJustified(40));
    EXPECT_EQ(at(corto[1], 18, 26), QStringLiteral("B30000011"));
}

TEST_F(TDMM340Test, TheKindOfDeclarationFillsPositions121To135) {
    nuevaDeclaracion(12, QStringLiteral("03"));
    const struct {
        int tipo;
        QString justificante;
        QString esperado;
    } casos[] = {
        {0, QStringLiteral("3400000000123"), QStringLiteral("  0000000000000")},
        {1, QStringLiteral("3400000000123"), QStringLiteral("C 3400000000123")},
        {2, QStringLiteral("3400000000456"), QStringLiteral("S 3400000000456")},
        {2, QStringLiteral("340123"), QStringLiteral("S 340123").leftJustified(15)},
        {1, QString(), QStringLiteral("C").leftJustified(15)},
    };
    // The same declaration is edited and posted once per case, and the records are composed afresh
    // each time.
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(c.justificante).toStdString());
        dm.QMaestro.edit();
        declaracion("TIPO").setAsInteger(c.tipo);
        declaracion("JUSTIFICANTE").setAsString(c.justificante);
        dm.QMaestro.post();
        // value(0) is the declarant record, and 121 to 135 is fifteen characters. TIPO 0 gives two
        // blanks and thirteen zeros whatever the receipt. TIPO 1 and 2 give "C " and "S " followed
        // by the receipt left-aligned and padded with blanks, so 340123 leaves seven blanks.
        EXPECT_EQ(at(registros().value(0), 121, 135), c.esperado);
    }
}

// Each assignment recomputes what depends on it, so a quota typed after the base stands
// until the base or a rate changes again.
TEST_F(TDMM340Test, QuotasAndTotalFollowTheBaseTheRatesAndTheLastQuotaTyped) {
    nuevaDeclaracion(12, QStringLiteral("03"));
    struct Paso {
        const char* campo;
        double valor, cuota, recargo, importe;
    };
    // Each step is one assignment with the quota, surcharge and invoice expected after it. Typing
    // CUOTA 20 gives 100 + 20 + 5.2 = 125.2, and CUOTA_RECARGO 1 then gives 121. A rate change
    // recomputes both quotas from the base, discarding the 20 and the 1 typed. 10.05 gives 2.1105
    // and 0.5226, kept as 2.11 and 0.52, and 12.68 in all.
    const std::vector<Paso> expedida = {
        {"BASE", 100, 21, 0, 121},
        {"TIPO_RECARGO", 5.2, 21, 5.2, 126.2},
        {"CUOTA", 20, 20, 5.2, 125.2},
        {"CUOTA_RECARGO", 1, 20, 1, 121},
        {"TIPO_IMPOSITIVO", 10, 10, 5.2, 115.2},
        {"TIPO_IMPOSITIVO", 21, 21, 5.2, 126.2},
        {"BASE", 10.05, 2.11, 0.52, 12.68}, // 2.1105 and 0.5226 to the cent
        {"BASE", -10.05, -2.11, -0.52, -12.68},
    };
    // The surcharge stays 0 on a received line even with a surcharge rate. The last step gives
    // 10.05 + 2.11 = 12.16.
    const std::vector<Paso> recibida = {
        {"BASE", 100, 21, 0, 121},
        {"TIPO_RECARGO", 5.2, 21, 0, 121}, // no surcharge on an invoice received
        {"CUOTA", 20, 20, 0, 120},
        {"TIPO_IMPOSITIVO", 10, 10, 0, 110},
        {"TIPO_IMPOSITIVO", 21, 21, 0, 121},
        {"BASE", 10.05, 2.11, 0, 12.16},
    };
    const std::pair<db::DataSet*, const std::vector<Paso>*> listas[] = {
        {&dm.QEmitidas, &expedida},
        {&dm.QRecibidas, &recibida},
    };
    for (const auto& [lista, pasos] : listas) {
        // Each list gets one new line, and all of its steps are assigned to that line before a
        // single post.
        lista->append();
        for (const Paso& p : *pasos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(lista == &dm.QEmitidas ? QStringLiteral("expedida")
                                                         : QStringLiteral("recibida"),
                                  QLatin1String(p.campo))
                             .arg(p.valor)
                             .toStdString());
            // The checks run after each assignment and before any post, so the recomputation must
            // happen on the assignment itself.
            lista->field(QLatin1String(p.campo)).setAsFloat(p.valor);
            EXPECT_NEAR(lista->field(QStringLiteral("CUOTA")).asFloat(), p.cuota, 1e-9);
            EXPECT_NEAR(lista->field(QStringLiteral("CUOTA_RECARGO")).asFloat(), p.recargo,
                        1e-9);
            EXPECT_NEAR(lista->field(QStringLiteral("IMPORTE_FRA")).asFloat(), p.importe, 1e-9);
        }
        lista->post();
    }

    // Half a cent of base: 21.00105 and 5.20026 are kept in whole cents.
    dm.QEmitidas.edit();
    // This edits the issued line just posted. 100.005 × 21% = 21.00105 and × 5.2% = 5.20026, both
    // kept as whole cents.
    dm.QEmitidas.field(QStringLiteral("BASE")).setAsFloat(100.005);
    EXPECT_NEAR(dm.QEmitidas.field(QStringLiteral("CUOTA")).asFloat(), 21.00, 1e-9);
    EXPECT_NEAR(dm.QEmitidas.field(QStringLiteral("CUOTA_RECARGO")).asFloat(), 5.20, 1e-9);
    // Cancelling leaves the stored issued line with the values it was posted with.
    dm.QEmitidas.cancel();
}

TEST_F(TDMM340Test, NewDeclarationsAndLinesStartFromTheirDefaults) {
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set PERSONA = 'LUIS' where CONTRIBUYENTE = 12"));
    // Before anything is typed, a new declaration has period "01", and its key and totals hold
    // zero rather than null.
    dm.QMaestro.append();
    EXPECT_EQ(declaracion("PERIODO").asString(), QStringLiteral("01"));
    for (const char* campo : {"ID", "ORDEN", "TIPO", "TOTAL_REGISTROS", "TOTAL_BASES",
                              "TOTAL_CUOTAS", "TOTAL_FRAS"}) {
        EXPECT_FALSE(declaracion(campo).isNull()) << campo;
        EXPECT_EQ(declaracion(campo).asFloat(), 0) << campo;
    }
    // Setting the declarant copies the taxpayer's PERSONA, which the update above set.
    declaracion("DECLARANTE").setAsInteger(12);
    EXPECT_EQ(declaracion("PERSONA").asString(), QStringLiteral("LUIS")) << "the taxpayer's";
    declaracion("PERIODO").setAsString(QStringLiteral("03"));

    // The first line saves the declaration, which takes its key then.
    QList<int> claves;
    const std::pair<db::DataSet*, QString> listas[] = {
        {&dm.QEmitidas, QStringLiteral("E")},
        {&dm.QRecibidas, QStringLiteral("R")},
    };
    for (const auto& [lista, libro] : listas) {
        SCOPED_TRACE(libro.toStdString());
        // Appending the first line posts the declaration, which then has an ID above zero. The
        // line links to it through MOD340_ID, while the line's own ID stays 0 until the line is
        // posted.
        lista->append();
        EXPECT_FALSE(dm.QMaestro.editing()) << "the declaration is saved first";
        const int id = declaracion("ID").asInteger();
        EXPECT_GT(id, 0);
        db::DataSet& l = *lista;
        EXPECT_EQ(l.field(QStringLiteral("ID")).asInteger(), 0);
        EXPECT_EQ(l.field(QStringLiteral("MOD340_ID")).asInteger(), id);
        EXPECT_EQ(l.field(QStringLiteral("LIBRO")).asString(), libro);
        EXPECT_EQ(l.field(QStringLiteral("COD_PAIS")).asString(), QStringLiteral("ES"));
        EXPECT_EQ(l.field(QStringLiteral("CLAVE_OP")).asString(), QStringLiteral(" "));
        EXPECT_EQ(l.field(QStringLiteral("MEDIO_LIQUIDACION")).asString(), QStringLiteral(" "));
        // The numeric defaults of a line are rate 21 and ones for the identification key, line
        // number, count of invoices and breakdown. All the rest are zero, and none is null.
        const std::pair<const char*, double> numeros[] = {
            {"CLAVE_IDENTIFICACION", 1}, {"TIPO_IMPOSITIVO", 21}, {"NUM_REGISTRO", 1},
            {"NUMERO_FRAS", 1},          {"DESGLOSE", 1},         {"BASE", 0},
            {"CUOTA", 0},                {"IMPORTE_FRA", 0},      {"BASE_A_COSTE", 0},
            {"TIPO_RECARGO", 0},         {"CUOTA_RECARGO", 0},    {"SIT_INMUEBLE", 0},
            {"COBRADO_METALICO", 0},     {"EJERCICIO_COBRO", 0},  {"IMPORTE_LIQUIDADO", 0},
        };
        for (const auto& [campo, valor] : numeros) {
            EXPECT_FALSE(l.field(QLatin1String(campo)).isNull()) << campo;
            EXPECT_EQ(l.field(QLatin1String(campo)).asFloat(), valor) << campo;
        }
        // Today's day and month in 2018, whatever the year of the computer's clock.
        const QDate dia = l.field(QStringLiteral("FECHA_FRA")).asDate();
        // The year is 2018 whatever the clock's year, and the operation date equals the invoice
        // date.
        EXPECT_EQ(dia.year(), 2018);
        EXPECT_EQ(l.field(QStringLiteral("FECHA_OPERACION")).asDate(), dia);
        l.post();
        EXPECT_GT(l.field(QStringLiteral("ID")).asInteger(), 0) << "a key on saving";
        claves << l.field(QStringLiteral("ID")).asInteger();
    }
    // Lines of the two books get different keys.
    EXPECT_NE(claves[0], claves[1]);

    // Another declaration: a key of its own and no lines; back on the first, its two.
    const int primera = declaracion("ID").asInteger();
    const int segunda = nuevaDeclaracion(12, QStringLiteral("04"));
    EXPECT_NE(segunda, primera);
    // The lists follow the current declaration, so the second declaration shows no lines.
    EXPECT_EQ(dm.QEmitidas.recordCount() + dm.QRecibidas.recordCount(), 0);
    // Locating the first declaration by ID makes it current again, and its issued and received
    // line come back.
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("ID"), {primera}));
    EXPECT_EQ(dm.QEmitidas.recordCount(), 1);
    EXPECT_EQ(dm.QRecibidas.recordCount(), 1);
    // Both lines are in the table as another reader sees it, the declaration's posts included.
    EXPECT_EQ(consulta(QStringLiteral("select LIBRO from T_MOD340_OP where MOD340_ID = %1 "
                                      "order by LIBRO")
                           .arg(primera)),
              (QStringList{QStringLiteral("E"), QStringLiteral("R")}))
        << "every save is committed";
}

TEST_F(TDMM340Test, TheCaptureTakesTheMonthsInvoicesIntoBothBooks) {
    // libros loads kLibros, the books of taxpayer 12 read by every capture below.
    libros(kLibros);
    // A declaration still being typed is saved before its lines come.
    dm.QMaestro.append();
    // The declaration is left unposted, so the capture must post it itself, and it gets an ID
    // then.
    declaracion("DECLARANTE").setAsInteger(12);
    declaracion("PERIODO").setAsString(QStringLiteral("03"));
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_FALSE(dm.QMaestro.editing());
    EXPECT_GT(declaracion("ID").asInteger(), 0);

    // Invoice, dates, numbers, country, identification key, operation key, lines of the
    // invoice, rate, base, quota, surcharge rate and quota, invoice amount. From 1 to 31
    // March only; E-15 and R-14 have no base.
    const QStringList emitidas = ordenadas({
        // Two rates: a line each, both keyed "C".
        "E-1|20180227|20180227|B30000011||ES|1|C|2|21.00|100.00|21.00|0.00|0.00|121.00",
        "E-1|20180227|20180227|B30000011||ES|1|C|2|10.00|50.00|5.00|0.00|0.00|55.00",
        // Cash basis, the customer's number from the chart by the debit subaccount.
        "E-2|20180305|20180305|A30000022||ES|1|2|2|21.00|200.00|42.00|0.00|0.00|242.00",
        "E-2|20180305|20180305|A30000022||ES|1|2|2|4.00|100.00|4.00|0.00|0.00|104.00",
        // Surcharge; the exempt base keeps one line of its own.
        "E-3|20180306|20180306|B30000033||ES|1|C|2|21.00|100.00|21.00|5.20|5.20|126.20",
        "E-3|20180306|20180306|B30000033||ES|1| |1|0.00|30.00|0.00|0.00|0.00|30.00",
        // A number of eight: identified abroad.
        "E-4|20180307|20180307||X1234567|X1|6| |1|0.00|80.00|0.00|0.00|0.00|80.00",
        "E-5|20180308|20180308||FR12345678901|FR|2| |1|0.00|1000.00|0.00|0.00|0.00|1000.00",
        "E-6|20180309|20180309||DE999999999|DE|2| |1|0.00|300.00|0.00|0.00|0.00|300.00",
        "E-7|20180312|20180312|B30000077||ES|1|I|1|0.00|400.00|0.00|0.00|0.00|400.00",
        "E-8|20180313|20180313||B30000088|B3|6| |1|0.00|500.00|0.00|0.00|0.00|500.00",
        "E-9|20180314|20180314|B30000099||ES|1|R|1|21.00|1000.00|210.00|0.00|0.00|1210.00",
        "E-10|20180315|20180315|B30000010||ES|1|N|2|4.00|100.00|4.00|0.00|0.00|104.00",
        "E-10|20180315|20180315|B30000010||ES|1|N|1|0.00|20.00|0.00|0.00|0.00|20.00",
        "E-11|20180316|20180316|B30000012||ES|1|Q|2|10.00|100.00|10.00|0.00|0.00|110.00",
        "E-11|20180316|20180316|B30000012||ES|1|Q|1|0.00|10.00|0.00|0.00|0.00|10.00",
        "E-12|20180319|20180319|B30000013||ES|1|8|1|21.00|500.00|105.00|0.00|0.00|605.00",
        "E-13|20180320|20180320|B30000014||ES|1|4|1|4.00|100.00|4.00|0.00|0.00|104.00",
        "E-14|20180321|20180321|B30000015||ES|1|Z|1|21.00|100.00|21.00|0.00|0.00|121.00",
        // By the credit subaccount, on the last day of the month.
        "E-16|20180331|20180331|B30000044||ES|1| |1|21.00|10.00|2.10|0.00|0.00|12.10",
    });
    // R-1, with no CIF, takes the chart's number of its credit subaccount 40000001, written
    // without its blank. R-10, of kind 1, takes its debit subaccount 41000004. R-11 has a blank
    // CIF and a credit subaccount missing from the chart, so it keeps the subaccount itself. R-12,
    // of kind 3, takes the number of 57000000. R-15 has a rate but no IVA1, so its quota is 0.00
    // and its invoice 100.00.
    const QStringList recibidas = ordenadas({
        // By the credit subaccount; three bases, the exempt one on a line of its own.
        "R-1|20180301|20180301|B30000055||ES|1|C|3|21.00|100.00|21.00|0.00|0.00|121.00",
        "R-1|20180301|20180301|B30000055||ES|1|C|3|10.00|200.00|20.00|0.00|0.00|220.00",
        "R-1|20180301|20180301|B30000055||ES|1| |1|0.00|50.00|0.00|0.00|0.00|50.00",
        "R-2|20180305|20180305|B30000023||ES|1|2|2|21.00|100.00|21.00|0.00|0.00|121.00",
        "R-2|20180305|20180305|B30000023||ES|1|2|2|4.00|10.00|0.40|0.00|0.00|10.40",
        "R-3|20180306|20180306|B30000024||ES|1|R|1|21.00|1000.00|210.00|0.00|0.00|1210.00",
        "R-4|20180307|20180307|B30000025||ES|1|8|1|21.00|300.00|63.00|0.00|0.00|363.00",
        "R-5|20180308|20180308|B30000026||ES|1|Z|1|10.00|100.00|10.00|0.00|0.00|110.00",
        // Intra-community and reverse charge: the booked quota on the rate of a new line.
        "R-6|20180309|20180309||IT01234567897|IT|2|P|1|21.00|1000.00|100.00|0.00|0.00|1100.00",
        "R-7|20180312|20180312||IE6388047V|IE|2| |1|21.00|200.00|42.00|0.00|0.00|242.00",
        "R-8|20180313|20180313|B30000028||ES|1|X|1|0.00|700.00|0.00|0.00|0.00|700.00",
        "R-9|20180314|20180314|B30000029||ES|1|I|1|21.00|500.00|105.00|0.00|0.00|605.00",
        // The debit subaccount; one outside the chart; an entry of no known kind takes the
        // cash account; a number with nothing left of it.
        "R-10|20180315|20180315|F30000066||ES|1| |1|21.00|100.00|21.00|0.00|0.00|121.00",
        "R-11|20180316|20180316|40000099||ES|1| |1|21.00|100.00|21.00|0.00|0.00|121.00",
        "R-12|20180319|20180319|J30000057||ES|1| |1|21.00|100.00|21.00|0.00|0.00|121.00",
        "R-13|20180320|20180320|  ||ES|1| |1|21.00|100.00|21.00|0.00|0.00|121.00",
        // A received quota of zero is taken as it is.
        "R-15|20180322|20180322|B30000035||ES|1| |1|21.00|100.00|0.00|0.00|0.00|100.00",
    });
    // E-2, with no CIF, takes its debit subaccount 43000002 from the chart, written A30000022
    // without punctuation. E-16, of kind 7, takes its credit subaccount 43000003. E-4, E-5, E-6
    // and E-8 leave NIF_DECLARADO empty and fill NOI, with COD_PAIS set to the first two
    // characters of the number. X-1, X-2 and X-3 fall outside March or company 7 and give no line.
    EXPECT_EQ(lineas(dm.QEmitidas, kCaptura), emitidas)
        << lineas(dm.QEmitidas, kCaptura).join(u'\n').toStdString();
    EXPECT_EQ(lineas(dm.QRecibidas, kCaptura), recibidas)
        << lineas(dm.QRecibidas, kCaptura).join(u'\n').toStdString();

    // Names without double blanks or characters outside the agency's set.
    const QStringList campos = {QStringLiteral("IDENTIFICACION_FRA"),
                                QStringLiteral("RAZON_SOCIAL")};
    // The E-1 name, typed in lower case with a double blank, comes out upper-cased with one blank,
    // its comma and dots kept, on both of its lines. The R-1 name loses its parentheses on each of
    // its three lines.
    EXPECT_EQ(lineas(dm.QEmitidas, campos).count(QStringLiteral("E-1|CLIENTE UNO, S.L.")), 2);
    EXPECT_EQ(lineas(dm.QRecibidas, campos).count(QStringLiteral("R-1|PROVEEDOR DOS SUCURSAL")),
              3);

    // Collection and payment data only when the register marks them, never on an exempt base.
    QStringList liquidaciones;
    // These are the invoices whose collection data decides something. E-12 is marked CC without
    // DEVENGO and gets none. E-3 has DEVENGO: its taxed line gets the data and its exempt line
    // does not. E-2 and R-2 carry the data on both of their taxed lines.
    for (const QString& l :
         lineas(dm.QEmitidas, kLiquidacion) + lineas(dm.QRecibidas, kLiquidacion))
        if (QStringList{"E-2", "E-3", "E-12", "E-14", "R-2"}.contains(l.section(u'|', 0, 0)))
            liquidaciones << l;
    EXPECT_EQ(ordenadas(liquidaciones), ordenadas({
                  "E-2|20180320|150.00|C|ES12 3456",
                  "E-2|20180320|150.00|C|ES12 3456",
                  "E-3|20180330|156.20|O|EFECTIVO",
                  "E-3||0.00| |",
                  "E-12||0.00| |",
                  "E-14|20180331|121.00|T|CHEQUE 7",
                  "R-2|20180328|60.00|O|EFECTIVO",
                  "R-2|20180328|60.00|O|EFECTIVO",
              }))
        << liquidaciones.join(u'\n').toStdString();
    // A capture that succeeds asks and reports nothing.
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();

    // Capturing again adds every line once more.
    ASSERT_TRUE(dm.CapturaContabilidad());
    // Nothing is removed or merged on a second capture: each line is appended a second time.
    EXPECT_EQ(lineas(dm.QEmitidas, kCaptura), ordenadas(emitidas + emitidas));
    EXPECT_EQ(lineas(dm.QRecibidas, kCaptura), ordenadas(recibidas + recibidas));
}

TEST_F(TDMM340Test, TheCaptureKeepsToItsMonthAndStopsAtAnIssuedRateWithoutQuota) {
    libros(kLibros);
    // February ends on the 28th.
    nuevaDeclaracion(12, QStringLiteral("02"));
    // The February declaration runs from the 1st to the 28th, so X-1, dated the 28th, is taken and
    // March is not.
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_EQ(lineas(dm.QRecibidas, {QStringLiteral("IDENTIFICACION_FRA"),
                                     QStringLiteral("FECHA_FRA")}),
              QStringList{QStringLiteral("X-1|20180228")});
    EXPECT_EQ(dm.QEmitidas.recordCount(), 0);

    // The second rate of X-2 has a base and no quota: its first line stays saved, the
    // second is dropped and the capture ends there.
    const int abril = nuevaDeclaracion(12, QStringLiteral("04"));
    // In April, X-2's first rate is complete. Its second has a base of 50 at 10 with a quota of 0,
    // so the capture throws and names entry 42.
    try {
        dm.CapturaContabilidad();
        ADD_FAILURE() << "captured";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("Corrija asiento número 42 en CuadrixC1 y repita proceso. "));
    }
    // The line that failed is not left open in QEmitidas.
    EXPECT_FALSE(dm.QEmitidas.editing());
    // Only X-2's first line is stored. DESGLOSE 2 on it counts both rates, including the one
    // dropped.
    EXPECT_EQ(consulta(QStringLiteral("select LIBRO, IDENTIFICACION_FRA, BASE, DESGLOSE "
                                      "from T_MOD340_OP where MOD340_ID = %1")
                           .arg(abril)),
              QStringList{QStringLiteral("E|X-2|100|2")});

    // Nothing to read: an empty month, a taxpayer without books. Neither says anything.
    const qsizetype avisos = test.prompts.log().size();
    // May has no entries, so the capture returns false, adds no lines and shows no message.
    nuevaDeclaracion(12, QStringLiteral("05"));
    EXPECT_FALSE(dm.CapturaContabilidad());
    EXPECT_EQ(dm.QEmitidas.recordCount() + dm.QRecibidas.recordCount(), 0);
    // Taxpayer 13 has no books, and the result is the same.
    nuevaDeclaracion(13, QStringLiteral("03"));
    EXPECT_FALSE(dm.CapturaContabilidad());
    EXPECT_EQ(dm.QEmitidas.recordCount() + dm.QRecibidas.recordCount(), 0);
    EXPECT_EQ(test.prompts.log().size(), avisos) << test.prompts.log().join(u'\n').toStdString();

    // A month that is not one.
    for (const char* periodo : {"13", "00", ""}) {
        SCOPED_TRACE(periodo);
        dm.QMaestro.append();
        declaracion("DECLARANTE").setAsInteger(12);
        try {
            // The period is set inside the try, so whether the assignment or the capture throws,
            // the same message is expected.
            declaracion("PERIODO").setAsString(QLatin1String(periodo));
            dm.CapturaContabilidad();
            ADD_FAILURE() << "captured";
        } catch (const tributra::Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Debe elegir un período"));
        }
        // A row left unposted by the throw is cancelled so that the next iteration's append starts
        // from a new row.
        if (dm.QMaestro.editing())
            dm.QMaestro.cancel();
    }
    // The whole table holds X-1 and the first line of X-2, so the invalid periods added nothing.
    EXPECT_EQ(consulta(QStringLiteral("select count(*) from T_MOD340_OP")),
              QStringList{QStringLiteral("2")})
        << "February's line and April's";
}

TEST_F(TDMM340Test, TheFileIsCopiedUnderTheSurnameAndTheMonth) {
    nuevaDeclaracion(12, QStringLiteral("03"));
    // This declaration has no lines yet.
    ASSERT_TRUE(dm.GeneraFichero());
    QByteArray escrito = lee(test.work.file(QStringLiteral("mod340.txt")));
    // A declaration without lines gives one record of 500 characters plus CRLF.
    ASSERT_EQ(escrito.size(), 502);
    EXPECT_EQ(escrito.left(8), "13402018");
    // An ordinary declaration: two blanks and thirteen zeros, then the month.
    EXPECT_EQ(escrito.mid(120, 17), QByteArray("  ") + QByteArray(13, '0') + "03");
    EXPECT_TRUE(escrito.endsWith("\r\n"));
    // The copy in the aeat folder must match the work file byte for byte.
    EXPECT_EQ(lee(copia("03")), escrito);
    ASSERT_FALSE(test.prompts.log().isEmpty());
    EXPECT_TRUE(test.prompts.log().last().contains(
        QStringLiteral("Declaración grabada para su validación/presentacion")));
    // The closing message names the copy, with the double blank of its file name.
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("GARCIA  DE LA FUENTE_03.340")));

    // With a line more both are written again, and the declaration shows what was filed.
    anade(dm.QEmitidas, {{"NIF_DECLARADO", "B30000011"}, {"BASE", 100.0}});
    // Generating again rewrites both the work file and the copy.
    ASSERT_TRUE(dm.GeneraFichero());
    escrito = lee(test.work.file(QStringLiteral("mod340.txt")));
    ASSERT_EQ(escrito.size(), 2 * 502);
    // Zero-based 137 is position 138, the count of lines, now one. Byte 502 is where the second
    // record, of type 2, begins.
    EXPECT_EQ(escrito.mid(137, 9), "000000001");
    EXPECT_EQ(escrito.mid(502, 8), "23402018");
    EXPECT_TRUE(escrito.endsWith("\r\n"));
    EXPECT_EQ(lee(copia("03")), escrito);
    // The declaration now shows what was filed: one line, and 100 at the default 21% makes 121.
    EXPECT_EQ(declaracion("TOTAL_REGISTROS").asInteger(), 1);
    EXPECT_DOUBLE_EQ(declaracion("TOTAL_FRAS").asFloat(), 121);
}

// Composing the file to look at it stores nothing: the declaration takes the totals of its
// lines with the file written, not before, and not when the file is declined.
TEST_F(TDMM340Test, TheTotalsAreStoredOnlyWithTheFileWritten) {
    const int id = nuevaDeclaracion(12, QStringLiteral("03"));
    anade(dm.QEmitidas, {{"NIF_DECLARADO", "B30000011"}, {"BASE", 100.0}});
    const QString totales =
        QStringLiteral("select TOTAL_REGISTROS, TOTAL_FRAS from T_MOD340 where ID = %1").arg(id);
    // The new declaration has stored totals of zero, even though a line exists.
    ASSERT_EQ(consulta(totales), QStringList{QStringLiteral("0|0")});

    // Composing counts the line at 138 to 146 but stores nothing.
    EXPECT_EQ(at(registros()[0], 138, 146), QStringLiteral("000000001"))
        << "the file counts the line all the same";
    EXPECT_EQ(consulta(totales), QStringList{QStringLiteral("0|0")}) << "only composed";

    // Writing the file stores the line count and the invoice total.
    ASSERT_TRUE(dm.GeneraFichero());
    EXPECT_EQ(consulta(totales), QStringList{QStringLiteral("1|121")}) << "written";
    EXPECT_EQ(declaracion("TOTAL_REGISTROS").asInteger(), 1) << "and shown";

    anade(dm.QEmitidas, {{"NIF_DECLARADO", "B30000029"}, {"BASE", 100.0}});
    // A second filing of the same declaration is built from the database with a line more. The
    // policy's first decision refuses it, and the stored totals stay those of the first file.
    const auto otra = TDMM340::forFiling(test.main, 12, QStringLiteral("03"), returns::Request::File);
    EXPECT_EQ(fileReturn(test.main, *otra,
                         {FilingPolicy::Decision::Refuse, FilingPolicy::Decision::Write})
                  .outcome,
              Filing::Outcome::Refused);
    EXPECT_EQ(consulta(totales), QStringList{QStringLiteral("1|121")})
        << "a file that would replace the first, refused";
}

// From the command line: the month's declaration is captured and filed; a second run takes
// the same declaration again, and its different file replaces the first only when asked.
TEST_F(TDMM340Test, TheCommandLineCapturesAndFilesAMonth) {
    libros(kLibros);
    const QStringList orden = {QStringLiteral("340"),     QStringLiteral("--contribuyente"),
                               QStringLiteral("12"),      QStringLiteral("--periodo"),
                               QStringLiteral("03"),      QStringLiteral("--captura")};
    // The first run uses the plain command. The second adds --reemplaza, which lets its file
    // replace the one already written.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // A run that succeeds returns 0. On failure the prompt log is shown.
        EXPECT_EQ(FileCommand::parse(vez == 1 ? orden : orden + QStringList{QStringLiteral(
                                                                   "--reemplaza")})
                      .run(test.main),
                  0)
            << test.prompts.log().join(u'\n').toStdString();
        const FileView vista = viewFile(lee(copia("03")));
        EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
        EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de declarante (tipo 1)")).size(),
                  1);
        // One capture of the March books gives 20 issued and 17 received lines. The second run
        // captures into the same declaration, so the counts double.
        EXPECT_EQ(
            vista.lines.filter(QStringLiteral("registro de factura expedida (tipo 2)")).size(),
            20 * vez);
        EXPECT_EQ(
            vista.lines.filter(QStringLiteral("registro de factura recibida (tipo 2)")).size(),
            17 * vez);
    }
    // Both runs used one declaration for taxpayer 12 and period 03.
    EXPECT_EQ(consulta(QStringLiteral(
                  "select count(*) from T_MOD340 where DECLARANTE = 12 and PERIODO = '03'")),
              QStringList{QStringLiteral("1")});
    const QByteArray presentado = lee(copia("03"));
    // A third run without --reemplaza returns 1 and says the file was already written, and the
    // copy stays as it was.
    EXPECT_EQ(FileCommand::parse(orden).run(test.main), 1);
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("ya se grabó el")));
    EXPECT_EQ(lee(copia("03")), presentado);
}

} // namespace
