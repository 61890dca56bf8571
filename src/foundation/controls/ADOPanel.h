#pragma once

#include <QFrame>
#include <QPointer>

namespace tv {
class DbDataSet;
}

// A panel that puts its dataset into edit mode while the focus is inside it
// and saves when the focus moves to another control of the same window.
class TADOPanel : public QFrame {
    Q_OBJECT
public:
    explicit TADOPanel(QWidget* eltern = nullptr);

    tv::DbDataSet* DataSet() const { return dataSet_; }
    void setDataSet(tv::DbDataSet* ds) { dataSet_ = ds; }

protected:
    virtual void beimBetreten();
    virtual void beimVerlassen();

private:
    QPointer<tv::DbDataSet> dataSet_;
};
