#pragma once

#include "project/IdentProjeto.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sulvo {

// "Identificação do Projeto": edits the six texts of the project identification. The texts are
// read (`ler`) every time the dialog is shown and handed on (`gravar`) only by "&Ok"; the dialog keeps none of
// them. Every keystroke in a box marks the project as changed, whatever the dialog's result.
class TFIdentProjeto : public QDialog {
    Q_OBJECT
public:
    TFIdentProjeto(std::function<TIDProjeto()> ler, std::function<void(const TIDProjeto&)> gravar,
                   std::function<void()> marcarAlterado, QWidget* parent = nullptr);

    static constexpr int kContextoAjuda = 208;

signals:
    // "Aj&uda" asks for the topic of the dialog's help context.
    void PedirAjuda(int contexto);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Controls, private: the window and the tests reach them through the form's operations and object names.
    QLineEdit* Edit1;  // Nome
    QLineEdit* Edit2;  // Empresa
    QLineEdit* Edit3;  // Local
    QLineEdit* Edit4;  // Estado
    QLineEdit* Edit5;  // Tecnico
    QLineEdit* Edit6;  // Data
    QLabel* LabelData; // why "Ok" refused the date
    QPushButton* Fechar;
    QPushButton* Button1;
    QPushButton* Ajuda;

    void FormShow();
    void FecharClick();
    void AjudaClick();

    std::function<TIDProjeto()> ler_;
    std::function<void(const TIDProjeto&)> gravar_;
    std::function<void()> marcarAlterado_;
};

} // namespace sulvo
