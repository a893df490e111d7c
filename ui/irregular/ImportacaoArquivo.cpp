#include "ui/irregular/ImportacaoArquivo.h"

#include "project/DialogService.h"

namespace sulvo {

std::optional<TImportacao> LerArquivoDeLevantamento(const std::string& caminho, const std::string& conteudo,
                                                    IDialogService& dialogos) {
    auto escolher = [&](TPerguntaImportacao, const std::string& texto, const std::vector<std::string>& opcoes) {
        return dialogos.Escolher(texto, opcoes);
    };
    try {
        return ImportarLevantamento(caminho, conteudo, {}, escolher);
    } catch (const TErroImportacao& e) {
        dialogos.Mensagem("Arquivo recusado (" + caminho + "): " + e.what() + ". Nenhum ponto foi importado.");
        return std::nullopt;
    }
}

} // namespace sulvo
