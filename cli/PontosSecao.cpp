#include "cli/PontosSecao.h"

#include "cli/Usage.h"

#include "common/GravacaoAtomica.h"

#include <cerrno>

namespace sulvo::cli {

namespace {

TLevantamento Interpretar(const std::string& texto, TTipoCota tipo) {
    TLeituraLevantamento lido = LerLevantamento(texto, tipo);
    if (lido.Erro) {
        if (lido.Erro->Linha == 0)
            throw UsageError("arquivo de pontos: " + lido.Erro->Mensagem);
        throw UsageError("arquivo de pontos, linha " + std::to_string(lido.Erro->Linha) + ": " + lido.Erro->Mensagem +
                         ", lido \"" + lido.Erro->Texto + "\"");
    }
    return lido.Levantamento;
}

} // namespace

TLevantamento LerPontos(std::istream& entrada, TTipoCota tipo) {
    std::string texto, linha;
    while (std::getline(entrada, linha)) {
        texto += linha;
        texto += '\n';
        if (texto.size() > kMaxBytesPontos)
            throw UsageError("arquivo de pontos: " + MotivoErro(EFBIG));
    }
    if (entrada.bad())
        throw UsageError("não foi possível ler o arquivo de pontos");
    return Interpretar(texto, tipo);
}

TLevantamento LerArquivoPontos(const std::string& caminho, TTipoCota tipo) {
    // The project reader's limits: a regular file of at most 256 MB, so /dev/zero or a FIFO is refused at
    // once instead of filling the memory or waiting forever.
    int erro = 0;
    auto texto = LerArquivoRegular(caminho, kMaxBytesPontos, &erro);
    if (!texto)
        throw UsageError("não foi possível abrir o arquivo de pontos " + caminho + ": " + MotivoErro(erro));
    try {
        return Interpretar(*texto, tipo);
    } catch (const UsageError& e) {
        throw UsageError(caminho + ": " + e.what());
    }
}

} // namespace sulvo::cli
