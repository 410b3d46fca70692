// The chapter editor as the memoria form opens it: the placeholders inserted from the formula
// form, resolved into a taxpayer's amounts and switched back; what is stored when the editor
// is left one way or the other. The composition dialog on the same shared module: a manual
// formula asked for in the dialog's own window, whatever the editor did before.
#include "CloseWindows.h"
#include "MemoriaFixture.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TEditFind.h"
#include "memoria/Ruler.h"
#include "memoria/TFMFormulas.h"
#include "memoria/TFMMemorias.h"
#include "memoria/TMainForm.h"
#include "memoria/TdlgFManual.h"
#include "memoria/TdlgImpMemoria.h"
#include "richtext/Rtf.h"
#include "util/Error.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

class ChapterEditorTest : public MemoriaTest {
protected:
    void SetUp() override {
        MemoriaTest::SetUp();
        formula(dm, 3, QStringLiteral("S13:57"));   // 400 in the books
        formula(dm, 12, QStringLiteral("-S0:430")); // -250
    }
    void TearDown() override { closeWindows(); }

    // Works in the modal window of type W once it is up.
    template <class W> void mientras(std::function<void(W&)> trabajo) {
        QTimer::singleShot(0, [trabajo] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            trabajo(*w);
        });
    }
    // From now on, answers the manual amount dialog with `importe` each time it comes up, and
    // reads the composed notes when the editor shows them; any other window fails and goes.
    void respondeManualYLee(const QString& importe, QString& leido) {
        respuestas_ = std::make_unique<QTimer>();
        respuestas_->callOnTimeout([importe, &leido] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto* manual = qobject_cast<TdlgFManual*>(w)) {
                manual->EImporte->setText(importe);
                manual->accept();
            } else if (auto* editor = qobject_cast<TMainForm*>(w)) {
                leido = editor->RichEdit1->toPlainText();
                editor->reject();
            } else {
                ADD_FAILURE() << "unexpected " << w->metaObject()->className();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
            }
        });
        respuestas_->start(0);
    }
    void capitulo(const QString& texto) {
        QTextDocument d;
        d.setPlainText(texto);
        dm.QCapitulos.edit();
        dm.QCapitulos.field(QStringLiteral("TEXTO")).setAsBytes(richtext::writeRtf(d));
        dm.QCapitulos.post();
    }
    static QString texto(const QByteArray& rtf) {
        QTextDocument d;
        (void)richtext::readRtf(rtf, d);
        return d.toPlainText();
    }
    QByteArray guardado() {
        db::DataSet& c = dm.QCapitulos;
        c.refresh();
        return c.field(QStringLiteral("TEXTO")).asBytes();
    }

    DataModules modules{test.main};
    FormManager manager{test.main, modules};
    TFMMemorias& form = manager.MuestraFormulario<TFMMemorias>();
    TDMMemorias& dm = static_cast<TDMMemorias&>(form.module());
    std::unique_ptr<QTimer> respuestas_;
};

TEST_F(ChapterEditorTest, TheEditorStartsEmptyAtLineOneColumnOne) {
    TMainForm editor(dm);
    editor.carga({});
    EXPECT_EQ(editor.StatusBar->findChildren<QLabel*>().value(0)->text(),
              QStringLiteral("Linea:   1   Col:   1"));
    EXPECT_FALSE(editor.modificado());
    EXPECT_FALSE(editor.ATexto->isVisible());
}

// The formula chosen goes to the caret as its placeholder; the amounts replace the
// placeholders and the text with them is kept aside until switched back.
TEST_F(ChapterEditorTest, PlaceholdersBecomeTheTaxpayersAmountsAndBack) {
    TMainForm editor(dm);
    editor.carga({});
    QTest::keyClicks(editor.RichEdit1, QStringLiteral("Total: "));
    mientras<TFMFormulas>([this](TFMFormulas& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Formulas Memoria 1 Capítulo 1"));
        EXPECT_TRUE(dm.QFormulas.locate(QStringLiteral("FORMULA"), {3}));
        f.accept();
    });
    editor.AFormulas->trigger();
    QTest::keyClicks(editor.RichEdit1, QStringLiteral(" euros. "));
    editor.InsertaFormula(12);
    const QString formulas = QStringLiteral("Total: [Formula 003] euros. [Formula 012]");
    ASSERT_EQ(editor.RichEdit1->toPlainText(), formulas);

    editor.Calculo(12);
    EXPECT_EQ(editor.RichEdit1->toPlainText(),
              QStringLiteral("Total:        400,00 euros.       -250,00"));
    EXPECT_TRUE(editor.ATexto->isVisible());
    EXPECT_FALSE(editor.ACalculo->isVisible());
    EXPECT_TRUE(QFile::exists(QStringLiteral("capitulo.txt")));

    editor.CambiaAFormulas();
    EXPECT_EQ(editor.RichEdit1->toPlainText(), formulas);
    EXPECT_FALSE(editor.ATexto->isVisible());
    EXPECT_TRUE(editor.ACalculo->isVisible());

    // Without the text kept aside the editor keeps what it shows.
    QFile::remove(QStringLiteral("capitulo.txt"));
    editor.RichEdit1->setPlainText(QStringLiteral("sin cambios"));
    EXPECT_THROW(editor.CambiaAFormulas(), tributra::Error);
    EXPECT_EQ(editor.RichEdit1->toPlainText(), QStringLiteral("sin cambios"));
}

TEST_F(ChapterEditorTest, AChapterWithoutFormulasGivesNoPlaceholder) {
    while (!dm.QFormulas.isEmpty())
        dm.QFormulas.remove();
    TMainForm editor(dm);
    editor.carga({});
    mientras<TFMFormulas>([](TFMFormulas& f) {
        f.accept(); // refused: the form stays
        EXPECT_TRUE(f.isVisible());
        f.reject();
    });
    editor.AFormulas->trigger();
    EXPECT_TRUE(editor.RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(test.prompts.log().size(), 1);
}

// "Guardar capítulo" stores what the editor shows, amounts included; any other way out
// leaves the chapter as it was.
TEST_F(ChapterEditorTest, OnlyGuardarCapituloStoresTheText) {
    mientras<TMainForm>([](TMainForm& e) {
        e.RichEdit1->setPlainText(QStringLiteral("Total: [Formula 003]"));
        e.reject();
    });
    form.DBCapitulosEditButtonClick();
    EXPECT_TRUE(guardado().isEmpty());

    mientras<TMainForm>([](TMainForm& e) {
        e.RichEdit1->setPlainText(QStringLiteral("Total: [Formula 003]"));
        e.Calculo(12);
        e.accept();
    });
    form.DBCapitulosEditButtonClick();
    EXPECT_EQ(texto(guardado()), QStringLiteral("Total:        400,00"));

    mientras<TMainForm>([](TMainForm& e) {
        EXPECT_EQ(e.RichEdit1->toPlainText(), QStringLiteral("Total:        400,00"));
        EXPECT_EQ(e.LCapitulo->text(), QStringLiteral("1  INMOVILIZADO"));
        e.RichEdit1->setPlainText(QStringLiteral("otro"));
        e.reject();
    });
    form.DBCapitulosEditButtonClick();
    EXPECT_EQ(texto(guardado()), QStringLiteral("Total:        400,00"));
}

// A chapter calculated in the editor, the editor closed, then the memoria composed on the same
// shared module: the manual formula is asked for by the composition's own window, and its
// amount is the one the notes show.
TEST_F(ChapterEditorTest, AManualFormulaIsAskedForByTheWindowThatCalculates) {
    MemoriaTest::formula(dm, 5, QVariant(), 10); // manual
    capitulo(QStringLiteral("Total: [Formula 003] Socios: [Formula 005]"));
    QString leido;
    mientras<TMainForm>([&](TMainForm& e) {
        respondeManualYLee(QStringLiteral("77"), leido);
        e.Calculo(12);
        respuestas_.reset();
        EXPECT_EQ(e.RichEdit1->toPlainText(),
                  QStringLiteral("Total:        400,00 Socios:         77,00"));
        e.reject();
    });
    form.DBCapitulosEditButtonClick();

    respondeManualYLee(QStringLiteral("1234,5"), leido);
    TdlgImpMemoria obtener(modules);
    obtener.EMemoria->setText(QStringLiteral("1"));
    obtener.EContribuyente->setText(QStringLiteral("12"));
    obtener.ObtenerMemoria();
    respuestas_.reset();
    EXPECT_EQ(leido, QStringLiteral("Total:        400,00 Socios:       1234,50"));
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();
}

// Without a calculation in the editor before it, the composition asks, each time.
TEST_F(ChapterEditorTest, TheCompositionAsksForAManualFormulaEveryTime) {
    MemoriaTest::formula(dm, 5, QVariant(), 10);
    capitulo(QStringLiteral("Socios: [Formula 005]"));
    TdlgImpMemoria obtener(modules);
    obtener.EMemoria->setText(QStringLiteral("1"));
    obtener.EContribuyente->setText(QStringLiteral("12"));
    const std::pair<const char*, const char*> cases[] = {
        {"55", "Socios:         55,00"},
        {"-66,25", "Socios:        -66,25"},
    };
    for (const auto& [tecleado, compuesto] : cases) {
        QString leido;
        respondeManualYLee(QString::fromLatin1(tecleado), leido);
        obtener.ObtenerMemoria();
        respuestas_.reset();
        EXPECT_EQ(leido, QString::fromLatin1(compuesto)) << tecleado;
    }
}

// The ruler speaks points: the first-line indent from the margin, the left indent of the other
// lines from the first line's. With the first line left at the margin and the left marker
// dragged 36 points in, the chapter has a hanging indent.
TEST_F(ChapterEditorTest, TheRulerMakesAHangingIndentInPoints) {
    TMainForm editor(dm);
    editor.carga({});
    editor.RichEdit1->setPlainText(QStringLiteral("1. Bases de presentación"));
    const auto arrastra = [&editor](QPoint desde, int pixeles) {
        QWidget* regla = editor.Ruler1;
        QTest::mousePress(regla, Qt::LeftButton, {}, desde);
        QTest::mouseMove(regla, desde + QPoint(pixeles, 0));
        QTest::mouseRelease(regla, Qt::LeftButton, {}, desde + QPoint(pixeles, 0));
    };
    // At 0 points both markers stand 2 pixels in, 8 wide: the first line's on top, the
    // left one below. 4/3 of a pixel to the point.
    const int primera = 5, izquierda = 20;
    // The stored paragraph's indents in twips: \li for every line, \fi the first line's
    // from there.
    const auto twips = [&editor](const char* palabra) {
        const QRegularExpression re(QStringLiteral("\\\\%1(-?\\d+)").arg(QLatin1String(palabra)));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(editor.contenido()));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    const struct {
        QPoint desde;
        int pixeles;
        int fi, li;
    } pasos[] = {
        {{6, izquierda}, 48, -720, 720}, // the others 36 pt in, the first line at the margin
        {{6, primera}, 24, -360, 720},   // the first line 18 pt in, the others where they were
        {{54, izquierda}, -48, 360, 0},  // the others back at the margin
    };
    for (const auto& paso : pasos) {
        arrastra(paso.desde, paso.pixeles);
        EXPECT_EQ(twips("fi"), paso.fi) << paso.pixeles;
        EXPECT_EQ(twips("li"), paso.li) << paso.pixeles;
        editor.carga(editor.contenido()); // the markers as the stored chapter puts them
    }
}

// A typed point is the decimal comma; letters are dropped.
TEST_F(ChapterEditorTest, TheManualAmountTakesOnlyANumber) {
    TdlgFManual dialogo(dm, 12.5);
    EXPECT_EQ(dialogo.EImporte->text(), QStringLiteral("12,5"));
    dialogo.EImporte->clear();
    QTest::keyClicks(dialogo.EImporte, QStringLiteral("-1a2.5x"));
    EXPECT_EQ(dialogo.EImporte->text(), QStringLiteral("-12,5"));
    EXPECT_DOUBLE_EQ(dialogo.importe(), -12.5);
    EXPECT_EQ(TdlgFManual(dm, 0).EImporte->text(), QStringLiteral("0"));
}

} // namespace
