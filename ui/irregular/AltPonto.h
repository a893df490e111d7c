#pragma once

#include "ui/irregular/AcessoSecao.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sulvo {

class IDialogService;
class TEditNumero;

// "Alterar Ponto": moves or deletes one surveyed point of the irregular section. The left bank is fixed,
// the right bank may only change its width (which widens or narrows the section), and an interior point
// keeps its place in the sequence, so its width must stay between its neighbours'.
class TFAltPonto : public QDialog {
    Q_OBJECT
public:
    TFAltPonto(TAcessoSecao secao, IDialogService& dialogos, QWidget* parent = nullptr);

    // The point worked on, an index into the section's points; set before the window opens.
    int IndicePonto = 0;

    void FormActivate();
    void btAlterarClick();
    void BtEliminarClick();
    void btCancelarClick();

signals:
    // A point moved or was deleted (one step of the project's history): the chart and the water line are redrawn.
    void SecaoAlterada();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Controls, private: the window and the tests reach them through the form's operations and object names.
    QLabel* Label1;
    QLabel* Label2;
    TEditNumero* EdX;
    TEditNumero* EdY;
    QPushButton* btAlterar;
    QPushButton* BtEliminar;
    QPushButton* btCancelar;

    TAcessoSecao secao_;
    IDialogService& dialogos_;
};

} // namespace sulvo
