#include "cli/PontosSecao.h"

#include "cli/Usage.h"

#include "common/GravacaoAtomica.h"

#include <cerrno>
#include <new>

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

TPontosArquivo LerArquivoPontos(const std::string& caminho, TTipoCota tipo, const TOpcoesImportacao& opcoes) {
    // The project reader's limits: a regular file of at most 256 MB, so /dev/zero or a FIFO is refused at
    // once instead of filling the memory or waiting forever.
    int erro = 0;
    auto lido = LerArquivoRegular(caminho, kMaxBytesPontos, &erro);
    if (!lido)
        throw UsageError("não foi possível abrir o arquivo de pontos " + caminho + ": " + MotivoErro(erro));
    std::string conteudo = std::move(*lido);
    // Without a window nothing is asked: the first sheet, the longest line; a cross-section and the units of a
    // HEC-RAS geometry must be named.
    auto escolher = [&](TPerguntaImportacao pergunta, const std::string&,
                        const std::vector<std::string>& opcoesTexto) -> std::optional<std::size_t> {
        if (pergunta == TPerguntaImportacao::Secao) {
            std::string lista;
            for (const std::string& o : opcoesTexto)
                lista += "\n  " + o;
            throw UsageError(caminho +
                             ": a geometria tem várias seções; escolha uma com --secao \"rio, trecho, RS "
                             "estação\" (ou só a estação, quando única):" +
                             lista);
        }
        if (pergunta == TPerguntaImportacao::Unidades)
            throw UsageError(caminho + ": nenhum projeto HEC-RAS (.prj) ao lado diz as unidades; use --unidades si|us");
        return 0;
    };
    std::optional<TImportacao> lida;
    try {
        lida = ImportarLevantamento(caminho, conteudo, opcoes, escolher);
    } catch (const UsageError&) {
        throw; // a question the command line must answer
    } catch (const TErroImportacao& e) {
        throw UsageError(caminho + ": " + e.what());
    } catch (const std::bad_alloc&) {
        throw UsageError(caminho + ": memória insuficiente para ler o arquivo");
    } catch (const std::exception& e) {
        throw UsageError(caminho + ": o arquivo não pôde ser lido (" + e.what() + ")");
    }
    // The file's bytes are let go before the survey rules read its text: a survey file of tens of megabytes is
    // held once or twice, not four times.
    std::string().swap(conteudo);
    TPontosArquivo r;
    {
        // The refusal names the place in the file the text came from: a sheet's cell, a drawing's vertex.
        TLeituraLevantamento l = LerLevantamento(lida->Texto, lida->ComCotas ? TTipoCota::Cotas : tipo);
        if (l.Erro) {
            if (const std::string m = MensagemDoLevantamento(*lida, *l.Erro); !m.empty())
                throw UsageError(caminho + ": " + m);
            try {
                r.Levantamento = Interpretar(lida->Texto, lida->ComCotas ? TTipoCota::Cotas : tipo);
            } catch (const UsageError& e) {
                throw UsageError(caminho + ": " + e.what());
            }
        }
        r.Levantamento = std::move(l.Levantamento);
    }
    // Bank stations move with the survey's stations; one cut off with the section's end is left to the end.
    const TLevantamento& lev = r.Levantamento;
    const double largura = lev.Pontos.empty() ? 0 : lev.Pontos.back().X;
    auto margem = [&](std::optional<double> estaca) -> std::optional<double> {
        if (!estaca)
            return std::nullopt;
        const double x = *estaca - lev.EstacaInicial;
        return x >= 0 && x <= largura ? std::optional<double>(x) : std::nullopt;
    };
    r.Origem = lida->Origem;
    r.MargemE = margem(lida->MargemE);
    r.MargemD = margem(lida->MargemD);
    r.Rio = lida->Rio;
    r.Trecho = lida->Trecho;
    r.EstacaoRio = lida->EstacaoRio;
    r.Restricoes = RestricoesNaSecao(*lida, lev.EstacaInicial, lev.Convertido ? lev.CotaReferencia : 0);
    r.Avisos = lida->Avisos;
    return r;
}

} // namespace sulvo::cli
