/*
 * Checks that KeyWindowFocus keeps a main window's text field from holding the focus, both on
 * opening and after another window comes to the front, while a button keeps its own.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "views/desktop/KeyWindowFocus.h"

namespace {

// A stand-in main window whose text field asks for the focus as soon as it can.
struct MainWithField : QWidget {
    QLineEdit* field = new QLineEdit(this);
    QPushButton* button = new QPushButton("Rename", this);

    MainWithField() {
        setObjectName("main");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(button);
        // Asked for before the window is shown, so Qt remembers the field and would focus it on
        // activation.
        field->setFocus();
    }
};

bool activate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace

TEST(KeyWindowFocus, MainWindowOpensWithoutAFocusedTextFieldAndLosesItToOtherWindows) {
    KeyWindowFocus focus;
    MainWithField main;
    ASSERT_TRUE(activate(main));
    // Gives focus changes queued by the activation time to run.
    QTest::qWait(20);
    EXPECT_FALSE(main.field->hasFocus());
    EXPECT_NE(main.focusWidget(), main.field);

    // Later the person clicks into the field: that focus is theirs.
    main.field->setFocus();
    ASSERT_TRUE(main.field->hasFocus());

    QWidget help;
    help.setObjectName("help");
    ASSERT_TRUE(activate(help));
    // The main window is inactive here, so hasFocus() would be false regardless; focusWidget()
    // tells which child would get the focus back.
    EXPECT_NE(main.focusWidget(), main.field) << "another window in front takes the focus from the field";

    ASSERT_TRUE(activate(main));
    EXPECT_FALSE(main.field->hasFocus()) << "coming back does not bring the field its focus";

    main.button->setFocus();
    ASSERT_TRUE(activate(help));
    ASSERT_TRUE(activate(main));
    EXPECT_TRUE(main.button->hasFocus()) << "only text fields give up the focus";
}
