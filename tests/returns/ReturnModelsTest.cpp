// The list of models: every model's tables whole before any file is written with them.
#include "returns/ReturnModels.h"
#include "TestMain.h"
#include "db/Statement.h"
#include "returns/informative/TDMM347.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM202.h"
#include "util/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Rows follow one another from position 1 to the table's end; a block's forms fill it.
void expectWhole(const layout::Table& table) {
    int next = 1;
    for (const layout::Row& row : table.rows) {
        EXPECT_EQ(row.position, next) << table.name << ", box " << row.box;
        next = row.position + row.length;
        for (const layout::Table& variant : row.variants) {
            EXPECT_EQ(variant.length, row.length) << variant.name;
            expectWhole(variant);
        }
    }
    EXPECT_EQ(next, table.length + 1) << table.name;
}

// A row the writer composes by a rule carries that rule, inside its blocks too: a row that
// names none is found here, before any file is written with it.
void expectRules(const layout::Table& table) {
    for (const layout::Row& row : table.rows) {
        if (row.kind == layout::Kind::Rule) {
            EXPECT_NE(row.rule, nullptr)
                << table.name << ", posición " << row.position << ", " << row.source;
        }
        for (const layout::Table& variant : row.variants)
            expectRules(variant);
    }
}

} // namespace

TEST(ReturnModelsTest, EveryRuleRowHasItsFunction) {
    for (const ReturnModel* model : returns::models()) {
        SCOPED_TRACE(model->modelo.toStdString());
        for (const Design& design : model->disenos)
            for (const layout::Table& page : design.paginas)
                expectRules(page);
    }
    ASSERT_TRUE(returns::findRecordFile(QStringLiteral("340")));
    for (const returns::RecordFile* file : returns::recordFiles()) {
        SCOPED_TRACE(file->modelo.toStdString());
        for (const layout::Table& record : file->registros)
            expectRules(record);
    }
}

// The columns of `table` as the database the program builds holds them.
QStringList columns(TestMain& test, const QString& table) {
    db::Statement s(test.main.Database, test.main.TLocal);
    s.setSql(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields "
                            "where rdb$relation_name = :tabla"));
    s.setParam(QStringLiteral("TABLA"), table);
    QStringList names;
    for (s.execute(); !s.eof(); s.next())
        names << s.field(0).asString();
    s.close();
    return names;
}

// A module writes every column of its table; each box a page writes, and each computed box,
// must be one of them.
TEST(ReturnModelsTest, EveryPageIsWholeAndEveryBoxAndComputedFieldIsAColumn) {
    ASSERT_FALSE(returns::models().empty());
    TestMain test;
    for (const ReturnModel* model : returns::models()) {
        SCOPED_TRACE(model->modelo.toStdString());
        EXPECT_EQ(returns::findModel(model->modelo), model);
        const QStringList campos = columns(test, model->tabla);
        ASSERT_FALSE(campos.isEmpty()) << model->tabla.toStdString();
        for (const Design& design : model->disenos) {
            SCOPED_TRACE(design.nombre.toStdString());
            QStringList boxes;
            for (const layout::Table& page : design.paginas) {
                expectWhole(page);
                for (const layout::Row& row : page.rows) {
                    if (*row.box) {
                        EXPECT_FALSE(boxes.contains(QLatin1String(row.box))) << "box " << row.box;
                        boxes << QLatin1String(row.box);
                        EXPECT_TRUE(campos.contains(QLatin1String(row.source))) << row.source;
                    }
                }
            }
            for (const ComputedBox& box : design.calculadas) {
                EXPECT_TRUE(campos.contains(box.result)) << box.result.toStdString();
                for (const QString& input : box.inputs)
                    EXPECT_TRUE(campos.contains(input)) << input.toStdString();
            }
        }
        EXPECT_FALSE(model->periodoValido(QStringLiteral("00")));
    }
}

// Every model states what its form shows, each kind of declaration with its TIPO, and every
// box a page of its form shows is a box of its file.
TEST(ReturnModelsTest, EveryBoxTheFormShowsIsABoxOfTheFile) {
    for (const ReturnModel* model : returns::models()) {
        SCOPED_TRACE(model->modelo.toStdString());
        for (const Design& design : model->disenos) {
            SCOPED_TRACE(design.nombre.toStdString());
            ASSERT_TRUE(design.ficha);
            EXPECT_EQ(design.ficha->tipos.size(), design.ficha->valores.size());
            EXPECT_FALSE(design.ficha->paginas.empty());
            for (const Ficha::Pagina& page : design.ficha->paginas)
                for (const BoxGroup* group : page.grupos)
                    for (const BoxGroup::Row& row : group->rows)
                        for (const char* box : row.boxes) {
                            if (!*box)
                                continue; // a free column
                            EXPECT_TRUE(design.casilla(QLatin1String(box)))
                                << page.titulo << " " << box;
                        }
        }
    }
}

// Every computed box its form shows read-only is locked, and every other one may be typed
// over: the capture puts the books' figure there and the adviser corrects it.
TEST(ReturnModelsTest, TheComputedBoxesLockedAreTheOnesTheFormShowsReadOnly) {
    const std::pair<const char*, QStringList> kSoloLectura[] = {
        {"111", {"C3T01", "C3T03"}},
        {"115", {"C305"}},
        {"123", {"C06", "C08", "C4I"}},
        {"130", {"C307", "C311", "C312", "C319"}},
        // The activities' results are shown shaded beside their rows.
        {"131", {"C3I04A1", "C3I04A2", "C3I04A3", "C3I04A4", "C3I04A5", "C301", "C302", "C304",
                 "C306", "C307", "C313", "C315"}},
        {"202", {"LIQA03", "LIQB13", "LIQB18", "LIQB38", "LIQB39", "LIQB22", "LIQB25", "LIQB32",
                 "LIQB34"}},
        {"303", {"C327", "C345", "C346", "C369", "C371"}},
        {"310", {}},
        {"311", {"C303", "C307", "C310", "C311", "C313", "C316"}},
    };
    for (const auto& [modelo, soloLectura] : kSoloLectura) {
        SCOPED_TRACE(modelo);
        const ReturnModel* model = returns::findModel(QLatin1String(modelo));
        ASSERT_TRUE(model);
        QStringList bloqueadas;
        for (const ComputedBox& box : model->diseno(2018).calculadas)
            if (!box.typedOver())
                bloqueadas << box.result;
        bloqueadas.sort();
        QStringList esperadas = soloLectura;
        esperadas.sort();
        EXPECT_EQ(bloqueadas, esperadas);
    }
}

// A return of a year no design of its model serves is refused before anything is made, in
// words that name the model, the year and the last year the model has a design for; models
// whose agency's later designs keep the 2018 positions serve the later years.
TEST(ReturnModelsTest, AYearNoDesignServesIsRefusedNamingTheLastOne) {
    const auto refusal = [](const char* modelo) {
        return QStringLiteral("El modelo %1 no tiene diseño para el ejercicio 2026: el último que "
                              "Tributra conoce es el de 2018")
            .arg(QLatin1String(modelo));
    };
    for (const char* modelo : {"123", "131", "202", "310", "311", "390"}) {
        SCOPED_TRACE(modelo);
        try {
            returns::findModel(QLatin1String(modelo))->diseno(2026);
            ADD_FAILURE() << "a design for 2026";
        } catch (const tributra::Error& e) {
            EXPECT_EQ(e.text(), refusal(modelo));
        }
    }
    for (const char* modelo : {"111", "115", "130"})
        EXPECT_EQ(returns::findModel(QLatin1String(modelo))->diseno(2026).nombre, u"2018")
            << modelo;
    EXPECT_EQ(returns::findModel(QStringLiteral("390"))->diseno(2017).nombre, u"anterior");

    TestMain test;
    test.main.setEjercicio(2026);
    for (const auto& [modelo, crea] :
         {std::pair<const char*, std::function<void()>>{"202", [&] { TDMM202 dm(test.main); }},
          {"347", [&] { TDMM347 dm(test.main); }}}) {
        try {
            crea();
            ADD_FAILURE() << modelo << " of 2026 made";
        } catch (const tributra::Error& e) {
            EXPECT_EQ(e.text(), refusal(modelo));
        }
    }
}
