#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quantaro {

// GroupBox36, "簡易電卓": first term, operator, second term, "＝" and the answer, and the
// button that carries the answer into the first term.
class SimpleCalculator : public QGroupBox
{
public:
    explicit SimpleCalculator(QWidget *parent = nullptr);

    // The controls in the order the Tab key visits them.
    QList<QWidget *> FocusOrder() const;

    // "＝": writes the answer only when the calculation succeeds (errors propagate).
    void Button18Click();
    // "解を第１項に代入": answer to first term, the rest cleared.
    void Button19Click();

private:
    QLineEdit *firstTerm_ = nullptr;  // Edit35
    QComboBox *selector_ = nullptr;   // ComboBox1
    QLineEdit *secondTerm_ = nullptr; // Edit36
    QPushButton *equals_ = nullptr;   // Button18
    QLineEdit *answer_ = nullptr;     // Edit37
    QPushButton *carry_ = nullptr;    // Button19
};

} // namespace quantaro
