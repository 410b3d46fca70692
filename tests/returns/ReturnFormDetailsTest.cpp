// What a few return forms state of their own: the caption of 202's period, the typed "." of
// 123's count of recipients and of 311's compensation, and 123's pages, which stay where the
// user has them on insert and edit.
#include "ReturnFormTest.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/TFMM123.h"
#include "returns/periodic/TFMM202.h"
#include "returns/periodic/TFMM311.h"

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

} // namespace
