#include "ui/irregular/ImportacaoArquivo.h"

#include "project/DialogService.h"

#include <new>

namespace sulvo {

std::optional<TImportacao> LerArquivoDeLevantamento(const std::string& caminho, const std::string& conteudo,
                                                    IDialogService& dialogos) {
    auto escolher = [&](TPerguntaImportacao, const std::string& texto, const std::vector<std::string>& opcoes) {
        return dialogos.Escolher(texto, opcoes);
    };
    try {
        auto lida = ImportarLevantamento(caminho, conteudo, {}, escolher);
        // A refusal of the survey rules is told by the place in the file: the sheet's cell, the drawing's vertex.
        if (lida && lida->Local) {
            const TLeituraLevantamento l =
                LerLevantamento(lida->Texto, lida->ComCotas ? TTipoCota::Cotas : TTipoCota::Automatico);
            if (l.Erro) {
                dialogos.Mensagem("Arquivo recusado (" + caminho + "): " + MensagemDoLevantamento(*lida, *l.Erro) +
                                  ". Nenhum ponto foi importado.");
                return std::nullopt;
            }
        }
        return lida;
    } catch (const TErroImportacao& e) {
        dialogos.Mensagem("Arquivo recusado (" + caminho + "): " + e.what() + ". Nenhum ponto foi importado.");
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // The reader gave up half-way: nothing of the file reached the project, which stays as it was.
        dialogos.Mensagem("Arquivo recusado (" + caminho +
                          "): a leitura pediu mais memória do que há. Nenhum ponto foi importado.");
        return std::nullopt;
    } catch (const std::exception& e) {
        dialogos.Mensagem("Arquivo recusado (" + caminho + "): " + e.what() + ". Nenhum ponto foi importado.");
        return std::nullopt;
    }
}

} // namespace sulvo
