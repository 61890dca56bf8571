#pragma once

#include <QDialog>

// Greeting window shown once at start.
class TGrussForm : public QDialog {
    Q_OBJECT
public:
    explicit TGrussForm(QWidget* eltern = nullptr);
};
