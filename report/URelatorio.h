#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace sulvo {

class TCalculo;
class TIDProjeto;
class TProjeto;
class TSulvo;
class TSulvoIrregular;
struct TVerificacao;

// Size in pixels of the chart picture the report refers to as "Bit.bmp" (the report's own, held in memory).
struct TImagemGrafico {
    int Altura = 0;
    int Largura = 0;
};

// The chart picture could not be written; the message is the one the user sees.
class ErroImagemGrafico : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pictures one chart for the report and returns the picture's size; throws ErroImagemGrafico when it cannot
// be made.
using FotografarGrafico = std::function<TImagemGrafico()>;

// What the report takes from the user's regional settings and the installation.
struct OpcoesRelatorio {
    char Separador = ',';        // decimal separator of the numbers
    std::string DataEmissao;     // today's date in the user's short date format
    std::string PastaExecutavel; // folder of the banner "Cabecalho.jpg", ending in a path separator
    std::string Autor = "Sulvo"; // CONTENT of the Author META element
};

// One report: the HTML text (a single line) and the captions it gives the report window.
struct TRelatorio {
    std::string Titulo;  // the document's TITLE, also the name of the print job
    std::string Legenda; // the report window's caption
    std::string Texto;
};

// Appends the report pieces one after the other into TextoRelatorio; no separators, no line breaks.
// Inserted texts (identification, captions, regime) go in as they are, without HTML escaping.
class TConstrutorRelatorio {
public:
    explicit TConstrutorRelatorio(OpcoesRelatorio opcoes) : opcoes_(std::move(opcoes)) {}

    // Starts a new document: HTML head with TITLE, date line, banner, BODY and the two centred titles.
    // `imagemBanner` is the whole IMG element of the banner, which differs between the two reports.
    void CabecalhoRelatorio(const std::string& titulo, const std::string& imagemBanner);
    // The two-column identification table of the project.
    void IdentificacaoRelatorio(const TIDProjeto& id);
    // Pictures the chart and writes its image element, height before width.
    void ImagemGrafico(const FotografarGrafico& fotografar);

    void Anexar(const std::string& peca) { TextoRelatorio += peca; }
    // A table cell: its opening text, the value and its closing text.
    void Celula(const std::string& abertura, const std::string& valor, const char* fechamento);
    std::string Padrao(double valor, int decimais) const;
    std::string Fixo(double valor, int decimais) const;

    const OpcoesRelatorio& Opcoes() const { return opcoes_; }

    std::string TextoRelatorio;

private:
    OpcoesRelatorio opcoes_;
};

// Report of a regular section (triangular, trapezoidal, rectangular or circular) pictured by `grafico`.
// `incognita` is the caption the unknown selector shows. With `verificacao` (a calculation that names a criteria set)
// the report has a section "Verificação dos Critérios de Projeto" after the results. Throws std::out_of_range for a
// section of another type and lets ErroImagemGrafico through.
TRelatorio GerarRelatorioRegular(const TSulvo& secao, const std::string& incognita, const TIDProjeto& id,
                                 const FotografarGrafico& grafico, const OpcoesRelatorio& opcoes,
                                 const TVerificacao* verificacao = nullptr);

// Report of the irregular section; `incognita` and `metodologia` are the captions of the irregular
// page's unknown and method selectors; `verificacao` as for the regular report.
TRelatorio GerarRelatorioIrregular(const TSulvoIrregular& secao, const std::string& incognita,
                                   const std::string& metodologia, const TIDProjeto& id,
                                   const FotografarGrafico& grafico, const OpcoesRelatorio& opcoes,
                                   const TVerificacao* verificacao = nullptr);

// The report of one calculated calculation (its position counted from 1), as its own report shows it; the
// whole-project report takes its inputs, results and chart. The chart it pictures must end up in the file
// ImagemDoCalculo(posicao), since every calculation's picture sits beside the others.
using RelatorioDoCalculo = std::function<TRelatorio(const TCalculo& calculo, std::size_t posicao)>;

// "Bit<k>.bmp": the chart picture of the k-th calculation in the whole-project report.
std::string ImagemDoCalculo(std::size_t posicao);

// The whole project: the identification, a table of every calculation (name, type, unknown, Q, H, I, n, V, Fr,
// regime; "—" for what it has no value of), then each calculation under its name, its inputs, results and chart
// taken from `relatorioDoCalculo`; a calculation without results is named as such. Lets ErroImagemGrafico through.
TRelatorio GerarRelatorioProjeto(const TProjeto& projeto, const RelatorioDoCalculo& relatorioDoCalculo,
                                 const OpcoesRelatorio& opcoes);

// Text typed by the user (a name such as "Canal <Norte>" or "A & B") as the report prints it: never taken for markup.
std::string EscaparHtml(const std::string& texto);

// Nearest whole number, an exact half going to the even neighbour (window limits and centring).
int ArredondarPar(double valor);

} // namespace sulvo
