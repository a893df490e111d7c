#include "report/URelatorio.h"

#include "common/NumberFormat.h"
#include "engine/Descricao.h"
#include "engine/FaixaRugosidade.h"
#include "project/IdentProjeto.h"
#include "project/Projeto.h"
#include "report/RelatorioMetodos.h"
#include "report/RelatorioVerificacao.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace sulvo {

namespace {

constexpr const char* kTabela = kTabelaDuasColunas;
constexpr const char* kRecuo = "<TD>&nbsp;&nbsp;&nbsp;&nbsp;";

std::string Rotulo(const char* texto) {
    return std::string(kRecuo) + "<B> " + texto + ": </B>";
}

// Header lines shared by both reports, up to the start of the input table.
void IdentificacaoEIncognita(TConstrutorRelatorio& r, const TIDProjeto& id, const std::string& incognita) {
    r.Anexar("<FONT SIZE=3><B>IDENTIFICAÇÃO DO PROJETO</B></FONT>");
    r.IdentificacaoRelatorio(id);
    r.Anexar("<P>");
    r.Anexar("<FONT SIZE=3><B>DADOS DE ENTRADA</B></FONT>");
    r.Anexar("<p>&nbsp;&nbsp;&nbsp;&nbsp;<B> INCÓGNITA DO PROBLEMA: </B>");
    r.Anexar(incognita);
    r.Anexar("</p>");
}

// `aposResultados` adds what follows the results table (the irregular report's comparison of the methods).
void ResultadosEGrafico(TConstrutorRelatorio& r, const std::function<void()>& linhasResultado,
                        const FotografarGrafico& fotografar, const std::vector<std::string>& avisos,
                        const TSulvo& secao, const std::function<void()>& aposResultados = {},
                        const TVerificacao* verificacao = nullptr) {
    r.Anexar("<p>");
    r.Anexar("<FONT SIZE=3><B>RESULTADOS</B></FONT>");
    r.Anexar(kTabela);
    linhasResultado();
    r.Anexar("</TABLE>");
    // The unknown with the tables' minimum and maximum n, when n was picked from a table.
    if (const std::optional<TResultadoFaixa> faixa = CalcularFaixaN(secao)) {
        r.Anexar("<p>&nbsp;&nbsp;&nbsp;&nbsp;");
        r.Anexar(EscaparHtml(TextoFaixaN(*faixa, r.Opcoes().Separador, true)));
    }
    if (aposResultados)
        aposResultados();
    if (verificacao)
        AnexarTabelaVerificacao(r, *verificacao);
    // What the calculation noticed beside its results, one line each; nothing when it noticed nothing.
    if (!avisos.empty()) {
        r.Anexar("<p>");
        r.Anexar("<FONT SIZE=3><B>Observações</B></FONT>");
        r.Anexar("<p>");
        for (std::size_t k = 0; k < avisos.size(); ++k)
            r.Anexar((k ? "<BR>" : "") + EscaparHtml(avisos[k]));
    }
    r.Anexar("<p>");
    r.Anexar("<CENTER>");
    r.Anexar("<TABLE CELLPADDING=3>");
    r.Anexar("<TR>");
    r.Anexar("<TD>");
    r.ImagemGrafico(fotografar);
    r.Anexar("</TD>");
    r.Anexar("</TR>");
    r.Anexar("</TABLE>");
    r.Anexar("</CENTER>");
    r.Anexar("</TD>");
    r.Anexar("</BODY>");
    r.Anexar("</HTML>");
}

// The cells of a section's table, two to a row as the description lists them. The circle's results write
// their second cell without the indent; a field the section takes as an input only with one unknown is written
// with an indent one space narrower; one shown only as its unknown's result, with the usual indent.
template <class Chaves>
void CelulasSecao(TConstrutorRelatorio& r, const TSulvo& s, const Chaves& chaves, bool entradas) {
    const TDescricaoSecao& d = s.Descricao();
    auto& secao = const_cast<TSulvo&>(s); // the description's accessors serve reading and writing alike
    int coluna = 0;
    for (const char* chave : chaves) {
        const TCampoSecao& campo = *d.Campo(chave);
        if ((campo.SoComIncognita >= 0 && campo.SoComIncognita != s.Incognita) || !campo.Vale(s))
            continue;
        if (coluna == 0)
            r.Anexar("<TR>");
        std::string rotulo = Rotulo(campo.Nome);
        if (campo.SoComIncognita >= 0 && !d.Resolve(campo.SoComIncognita, campo.Chave))
            rotulo = std::string("<TD>&nbsp;&nbsp;&nbsp;<B> ") + campo.Nome + ": </B>";
        else if (!entradas && coluna == 1 && d.Tipo == kCircular)
            rotulo = std::string("<TD><B> ") + campo.Nome + ": </B>";
        std::string valor;
        std::string fechamento =
            campo.UnidadeRelatorio ? std::string(" ") + campo.UnidadeRelatorio + "</TD>" : std::string("</TD>");
        if (campo.Tipo == TipoValor::Texto) {
            valor = campo.Texto(secao);
        } else if (campo.TextoNegativo && campo.Real(secao) < 0) {
            // The engine's mark for a value it did not find: the word alone, without the unit.
            valor = std::string(" ") + campo.TextoNegativo + " ";
            fechamento = "</TD>";
        } else {
            // A typed value keeps every digit the user gave; a value the calculation produced (the unknown, or a
            // measure such as the irregular section's top width) is written with the field's decimals, like the
            // results beside it, instead of ten significant digits of arithmetic (the page's solved field still
            // offers those to whoever wants them).
            const bool digitado = entradas && campo.Entrada && !d.Resolve(s.Incognita, campo.Chave);
            valor = digitado ? r.Padrao(campo.Real(secao), campo.Decimais) : r.Fixo(campo.Real(secao), campo.Decimais);
        }
        r.Celula(rotulo, valor, fechamento.c_str());
        if (++coluna == 2) {
            r.Anexar("</TR>");
            coluna = 0;
        }
    }
    if (coluna == 1)
        r.Anexar("</TR>");
}

// A pipe's depth as a fraction of its diameter, the figure drainage criteria limit, on a row of its own after
// the results; blank without a diameter.
void CelulaYD(TConstrutorRelatorio& r, const TSulvo& tubo) {
    const double D = tubo.Descricao().Campo("D")->ValorReal(tubo);
    r.Anexar("<TR>");
    r.Celula(Rotulo("y/D"), D > 0 ? r.Fixo(tubo.H / D, 2) : std::string(), "</TD>");
    r.Anexar("</TR>");
}

struct TipoRegular {
    const char* titulo;
    const char* legenda;
};

constexpr std::array<TipoRegular, 4> kTitulosRegulares{{
    {"Dimensionamento de Canais Triangulares", "Relatório - Dimensionamento de Canais Triangulares"},
    {"Dimensionamento de Canais Trapezoidais", "Relatório - Dimensionamento de Canais Trapezoidais"},
    {"Dimensionamento de Canais Retangulares", "Relatório - Dimensionamento de Canais Retangulares"},
    {"Dimensionamento de Canais Circulares", "Relatório - Dimensionamento de Canais Circulares"},
}};

} // namespace

TRelatorio GerarRelatorioRegular(const TSulvo& secao, const std::string& incognita, const TIDProjeto& id,
                                 const FotografarGrafico& grafico, const OpcoesRelatorio& opcoes,
                                 const TVerificacao* verificacao) {
    const int IndSulvoReg = secao.Descricao().Tipo;
    if (IndSulvoReg < 0 || IndSulvoReg > 3)
        throw std::out_of_range("IndSulvoReg fora de 0..3");
    const TipoRegular& tipo = kTitulosRegulares[IndSulvoReg];

    TConstrutorRelatorio r(opcoes);
    // The regular report names the banner by its absolute file name.
    r.CabecalhoRelatorio(tipo.titulo, "<CENTER><IMG SRC=\"" + opcoes.PastaExecutavel +
                                          "Cabecalho.jpg\" HEIGHT=62 WIDTH=550></CENTER>");
    IdentificacaoEIncognita(r, id, incognita);

    r.Anexar(kTabela);
    CelulasSecao(r, secao, secao.Descricao().Entradas, true);
    r.Anexar("</TABLE>");

    ResultadosEGrafico(
        r,
        [&] {
            CelulasSecao(r, secao, secao.Descricao().Resultados, false);
            if (IndSulvoReg == kCircular)
                CelulaYD(r, secao);
        },
        grafico, secao.Avisos, secao, {}, verificacao);
    return {tipo.titulo, tipo.legenda, std::move(r.TextoRelatorio)};
}

TRelatorio GerarRelatorioIrregular(const TSulvoIrregular& s, const std::string& incognita,
                                   const std::string& metodologia, const TIDProjeto& id,
                                   const FotografarGrafico& grafico, const OpcoesRelatorio& opcoes,
                                   const TVerificacao* verificacao) {
    const std::string titulo = "Dimensionamento de Canais Irregulares";
    TConstrutorRelatorio r(opcoes);
    // The irregular report names the banner relative to the document, at a height of 67.
    r.CabecalhoRelatorio(titulo, "<CENTER><IMG SRC=\"Cabecalho.jpg\" HEIGHT=67 WIDTH=550></CENTER>");
    IdentificacaoEIncognita(r, id, incognita);

    r.Anexar(kTabela);
    CelulasSecao(r, s, s.Descricao().Entradas, true);
    r.Anexar("<TR>");
    r.Celula(Rotulo("Metodologia de Cálculo"), metodologia, "</TD>");
    r.Anexar("</TR>");
    // The subdivision's bank stations: the main channel lies between them (the ends when none was set).
    if (s.ComMetodologia(MetodologiaIrregular::Subdivisao)) {
        r.Anexar("<TR>");
        r.Celula(Rotulo("Margem esquerda"), r.Padrao(s.MargemEsquerdaEfetiva(), 2), " m</TD>");
        r.Celula(Rotulo("Margem direita"), r.Padrao(s.MargemDireitaEfetiva(), 2), " m</TD>");
        r.Anexar("</TR>");
    }
    r.Anexar("</TABLE>");

    const TComparacaoMetodos metodos = CompararMetodosDoRelatorio(s, opcoes.Separador);
    std::vector<std::string> avisos = s.Avisos;
    if (!metodos.Aviso.empty())
        avisos.push_back(metodos.Aviso);

    ResultadosEGrafico(
        r,
        [&] {
            CelulasSecao(r, s, s.Descricao().Resultados, false);
            if (s.ComMetodologia(MetodologiaIrregular::Subdivisao)) {
                const TCampoSecao& alfa = *s.Descricao().Campo("Alfa");
                r.Anexar("<TR>");
                r.Celula(Rotulo(alfa.Nome), r.Fixo(s.Alfa, alfa.Decimais), "</TD>");
                r.Anexar("</TR>");
            }
        },
        grafico, avisos, s,
        [&] {
            AnexarTabelaMetodos(r, metodos);
            AnexarResultadosRio(r, s);
        },
        verificacao);
    return {titulo, "Relatório - Dimensionamento de Canais Irregulares", std::move(r.TextoRelatorio)};
}

int ArredondarPar(double valor) {
    const double baixo = std::floor(valor);
    const double resto = valor - baixo;
    double inteiro = baixo;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(baixo, 2.0) != 0.0))
        inteiro = baixo + 1;
    return static_cast<int>(inteiro);
}

// ---- The whole project ----

namespace {

constexpr const char* kSemValor = "—";

// One cell of the summary: the field's value when the calculation has it (an input it was given, or any value
// once calculated), "—" otherwise.
std::string ValorResumo(const TConstrutorRelatorio& r, const TCalculo& c, const char* chave) {
    const TSulvo& s = c.Secao();
    const TDescricaoSecao& d = s.Descricao();
    const TCampoSecao* campo = d.Campo(chave);
    if (!campo)
        return kSemValor;
    auto& secao = const_cast<TSulvo&>(s); // the description's accessors serve reading and writing alike
    if (campo->Tipo == TipoValor::Texto)
        return c.Calculado && !campo->Texto(secao).empty() ? EscaparHtml(campo->Texto(secao)) : kSemValor;
    // An input the unknown solves, or one shown only as its unknown's result (the irregular section's single n),
    // has a value only after the calculation; a result likewise.
    const bool resolvido = d.Resolve(s.Incognita, chave) || campo->SoComIncognita >= 0 || !campo->Entrada;
    if (resolvido && !c.Calculado)
        return kSemValor;
    if ((campo->SoComIncognita >= 0 && campo->SoComIncognita != s.Incognita) || !campo->Vale(s))
        return kSemValor;
    const double valor = campo->Real(secao);
    if (campo->TextoNegativo && valor < 0)
        return campo->TextoNegativo;
    return resolvido ? r.Fixo(valor, campo->Decimais) : r.Padrao(valor, campo->Decimais);
}

std::string NomeIncognitaResumo(const TSulvo& s) {
    const TDescricaoSecao& d = s.Descricao();
    return s.Incognita <= d.MaximoIncognita() ? d.Incognitas[s.Incognita].Nome : kSemValor;
}

// The part of a one-calculation report below the identification: from its inputs to the end of its body.
std::string CorpoDoCalculo(const std::string& texto, std::size_t posicao) {
    const std::string marca = "<FONT SIZE=3><B>DADOS DE ENTRADA</B></FONT>";
    const auto inicio = texto.find(marca);
    const auto fim = texto.rfind("</BODY>");
    if (inicio == std::string::npos || fim == std::string::npos || fim < inicio)
        return {};
    std::string corpo = texto.substr(inicio, fim - inicio);
    const std::string imagem = "SRC=\"Bit.bmp\"";
    for (auto p = corpo.find(imagem); p != std::string::npos; p = corpo.find(imagem, p + 1))
        corpo.replace(p, imagem.size(), "SRC=\"" + ImagemDoCalculo(posicao) + "\"");
    return corpo;
}

} // namespace

std::string ImagemDoCalculo(std::size_t posicao) {
    return "Bit" + std::to_string(posicao) + ".bmp";
}

TRelatorio GerarRelatorioProjeto(const TProjeto& projeto, const RelatorioDoCalculo& relatorioDoCalculo,
                                 const OpcoesRelatorio& opcoes) {
    const std::string titulo = "Cálculos do Projeto";
    TConstrutorRelatorio r(opcoes);
    r.CabecalhoRelatorio(titulo, "<CENTER><IMG SRC=\"Cabecalho.jpg\" HEIGHT=67 WIDTH=550></CENTER>");
    r.Anexar("<FONT SIZE=3><B>IDENTIFICAÇÃO DO PROJETO</B></FONT>");
    r.IdentificacaoRelatorio(projeto.ID);
    r.Anexar("<P>");
    r.Anexar("<FONT SIZE=3><B>CÁLCULOS</B></FONT>");
    r.Anexar("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2 WIDTH=\"100%\">");
    r.Anexar("<TR><TD><B>Cálculo</B></TD><TD><B>Tipo</B></TD><TD><B>Incógnita</B></TD><TD><B>Q (m³/s)</B></TD>"
             "<TD><B>H (m)</B></TD><TD><B>I (m/m)</B></TD><TD><B>n</B></TD><TD><B>V (m/s)</B></TD>"
             "<TD><B>Fr</B></TD><TD><B>Regime</B></TD></TR>");
    for (const TCalculo& c : projeto.Calculos()) {
        r.Anexar("<TR><TD>" + EscaparHtml(c.Nome) + "</TD><TD>" + NomeTipoCalculo(c.Tipo()) + "</TD><TD>" +
                 NomeIncognitaResumo(c.Secao()) + "</TD>");
        for (const char* chave : {"Q", "H", "I", "n", "V", "NF"})
            r.Anexar("<TD ALIGN=RIGHT>" + ValorResumo(r, c, chave) + "</TD>");
        r.Anexar("<TD>" + ValorResumo(r, c, "Regime") + "</TD></TR>");
    }
    r.Anexar("</TABLE>");

    // Each calculation on a page of its own, under its place in the list and its name.
    for (std::size_t k = 0; k < projeto.Tamanho(); ++k) {
        const TCalculo& c = projeto.Calculo(k);
        const std::size_t posicao = k + 1;
        TRelatorio unico;
        if (c.Calculado && relatorioDoCalculo)
            unico = relatorioDoCalculo(c, posicao);
        r.Anexar("<P STYLE=\"page-break-before: always\"><FONT SIZE=3><B>" + std::to_string(posicao) + ". " +
                 EscaparHtml(c.Nome) + " — " + (unico.Titulo.empty() ? NomeTipoCalculo(c.Tipo()) : unico.Titulo) +
                 "</B></FONT></P>");
        const std::string corpo = CorpoDoCalculo(unico.Texto, posicao);
        if (corpo.empty())
            r.Anexar("<p>&nbsp;&nbsp;&nbsp;&nbsp;Sem resultados: o cálculo não foi feito com os dados atuais.</p>");
        else
            r.Anexar(corpo);
    }
    r.Anexar("</BODY>");
    r.Anexar("</HTML>");
    return {titulo, "Relatório - " + titulo, std::move(r.TextoRelatorio)};
}

} // namespace sulvo
