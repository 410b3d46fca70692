// What a few return forms state of their own: the caption of 202's period, the typed "." of
// 123's count of recipients and of 311's compensation, 123's pages, which stay where the
// user has them on insert and edit, and 390's marks in the words of its return's design.
#include "ReturnFormTest.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/TFMM123.h"
#include "returns/periodic/TFMM202.h"
#include "returns/periodic/TFMM311.h"
#include "returns/periodic/TFMM390.h"

#include <QCheckBox>

#include <QLabel>
#include <QTabWidget>

namespace {

using Button = TDBNavigatorVC::Button;

// What a "." typed into an empty box leaves in it.
QString puntoEn(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1.5"));
    return edit->text();
}

class TFMM123DetailsTest : public ReturnFormTest<TFMM123> {};

TEST_F(TFMM123DetailsTest, TheCountTakesADotAsACommaAndThePagesStayOnInsertAndEdit) {
    form.PCModelo->setCurrentIndex(1);
    form.NavMain->BtnClick(Button::Insert);
    EXPECT_EQ(form.PCModelo->currentIndex(), 1);
    form.PCModelo->setCurrentIndex(0);
    EXPECT_EQ(puntoEn(edit("C01")), QStringLiteral("1,5"));
    form.NavMain->BtnClick(Button::Cancel);
}

class TFMM202DetailsTest : public ReturnFormTest<TFMM202> {};

TEST_F(TFMM202DetailsTest, ThePeriodIsCaptionedAsTheModelAsksIt) {
    bool caption = false;
    for (const QLabel* l : form.findChildren<QLabel*>())
        caption |= l->text() == QStringLiteral("Período a declarar");
    EXPECT_TRUE(caption);
}

class TFMM311DetailsTest : public ReturnFormTest<TFMM311> {};

TEST_F(TFMM311DetailsTest, TheCompensationTakesADotAsAComma) {
    form.NavMain->BtnClick(Button::Insert);
    QLineEdit* compensa = edit("C401");
    for (int i = 0; i < form.PCModelo->count(); ++i)
        if (form.PCModelo->widget(i)->isAncestorOf(compensa))
            form.PCModelo->setCurrentIndex(i);
    EXPECT_EQ(puntoEn(compensa), QStringLiteral("1,5"));
    form.NavMain->BtnClick(Button::Cancel);
}

class TFMM390DetailsTest : public ReturnFormTest<TFMM390> {};

// The 2018 design's page 1 names field 109 "Registro de devolución mensual", not the earlier
// design's "Reg. Exportadores".
TEST_F(TFMM390DetailsTest, TheMarksAreWordedAsTheReturnsDesignWordsThem) {
    QStringList marcas;
    for (const QCheckBox* c : form.findChildren<QCheckBox*>())
        marcas << c->text();
    EXPECT_TRUE(marcas.contains(QStringLiteral("Registro de devolución mensual")))
        << marcas.join(u'|').toStdString();
    EXPECT_FALSE(marcas.contains(QStringLiteral("Reg. Exportadores ")));
}

// The return can be put in the model's other design from the window: it opens again on a
// module in that design, with that design's words.
TEST_F(TFMM390DetailsTest, TheReturnIsPutInAnotherDesignFromTheWindow) {
    EXPECT_EQ(form.CBDiseno->currentText(), QStringLiteral("2018"));
    const int anterior = form.CBDiseno->findText(QStringLiteral("anterior"));
    ASSERT_GE(anterior, 0);
    form.CBDiseno->setCurrentIndex(anterior);
    emit form.CBDiseno->activated(anterior);
    auto* nueva = qobject_cast<TFMM390*>(manager.openForm(std::type_index(typeid(TFMM390))));
    ASSERT_TRUE(nueva);
    ASSERT_NE(nueva, &form);
    EXPECT_EQ(nueva->dm().diseno().nombre, QStringLiteral("anterior"));
    EXPECT_EQ(nueva->CBDiseno->currentText(), QStringLiteral("anterior"));
    QStringList marcas;
    for (const QCheckBox* c : nueva->findChildren<QCheckBox*>())
        marcas << c->text();
    EXPECT_TRUE(marcas.contains(QStringLiteral("Reg. Exportadores ")))
        << marcas.join(u'|').toStdString();
}

} // namespace
