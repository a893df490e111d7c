#include "criterios/Verificacao.h"

#include "common/Cp1252.h"
#include "common/NumberFormat.h"
#include "engine/Descricao.h"
#include "engine/Subdivisao.h"
#include "engine/uIrregular.h"
#include "engine/uSulvo.h"

#include <algorithm>
#include <cmath>

namespace sulvo {
namespace {

constexpr double kPe = 0.3048;                // m per foot
constexpr double kPeCubico = kPe * kPe * kPe; // m³ per cubic foot
constexpr double kPesoEspecifico = 9810.0;    // γ of water, N/m³ (ρ = 1000 kg/m³, g = 9,81 m/s²)

bool Contem(const std::vector<std::string>& lista, std::string_view nome) {
    for (const std::string& item : lista)
        if (IguaisSemCaixa(Utf8ParaCp1252(item), Utf8ParaCp1252(nome)))
            return true;
    return false;
}

bool DeVelocidade(TTipoCriterio t) {
    return t == TTipoCriterio::VelocidadeMaxima || t == TTipoCriterio::VelocidadeMinima;
}

bool DeBordaLivre(TTipoCriterio t) {
    return t == TTipoCriterio::BordaLivreFixa || t == TTipoCriterio::BordaLivreFracao ||
           t == TTipoCriterio::BordaLivreVazao;
}

// The measures of the section the criteria compare, gathered once.
struct TMedidas {
    bool Circular = false;
    bool Irregular = false;
    double V = 0, NF = 0, H = 0, Q = 0, I = 0, A = 0, P = 0;
    double BordaLivre = 0;   // m
    double YD = 0;           // pipes
    double Profundidade = 0; // channel depth: water plus freeboard (the pipe's diameter)
    double Largura = 0;      // channel top width at that depth
};

TMedidas Medir(const TSulvo& s) {
    TMedidas m;
    m.V = s.V, m.NF = s.NF, m.H = s.H, m.Q = s.Q, m.I = s.I, m.A = s.A, m.P = s.P;
    const int tipo = s.Descricao().Tipo;
    m.Circular = tipo == kCircular;
    m.Irregular = tipo == kIrregular;
    const TTopoCanal topo = s.Topo();
    m.BordaLivre = topo.BordaLivre;
    m.Profundidade = topo.Profundidade;
    m.Largura = topo.Largura;
    // A pipe's top is its diameter.
    if (m.Circular)
        m.YD = topo.Profundidade > 0 ? s.H / topo.Profundidade : 0;
    return m;
}

std::string Numero(double valor, int decimais, char separador) {
    return FormatarFixo(valor, decimais, separador);
}

struct TContexto {
    const TSulvo& secao;
    const TConjuntoCriterios& conjunto;
    std::string revestimento;
    char separador;
    TVerificacao resultado;
};

void Acrescentar(TContexto& c, const TCriterio& k, std::string rotulo, double valor, double limite,
                 TComparacao comparacao) {
    TLinhaVerificacao linha;
    linha.Tipo = k.Tipo;
    linha.Criterio = std::move(rotulo);
    linha.Valor = valor;
    linha.Limite = limite;
    linha.Limite2 = k.Limite2;
    linha.Comparacao = comparacao;
    switch (comparacao) {
    case TComparacao::AteLimite:
        linha.Atende = valor <= limite;
        break;
    case TComparacao::DesdeLimite:
        linha.Atende = valor >= limite;
        break;
    case TComparacao::ForaDaFaixa:
        linha.Atende = !(valor > limite && valor < k.Limite2);
        break;
    }
    linha.Fonte = TextoFonte(k.Fonte);
    linha.Nota = k.Nota;
    linha.Conferencia = Conferencia(k.Fonte);
    c.resultado.Linhas.push_back(std::move(linha));
}

std::string JuntarNomes(const std::vector<std::string>& nomes) {
    std::string texto;
    for (const std::string& n : nomes)
        texto += (texto.empty() ? "" : ", ") + n;
    return texto;
}

bool AplicaASecao(const TCriterio& k, const TSulvo& secao) {
    return k.Secoes.empty() || Contem(k.Secoes, secao.Descricao().Nome);
}

// Whether a lining-bound criterion covers lining `nome`: a criterion without linings covers all of them.
bool CobreRevestimento(const TCriterio& k, const std::string& nome) {
    return k.Revestimentos.empty() || (!nome.empty() && Contem(k.Revestimentos, nome));
}

std::string ComRevestimento(const char* nome, const std::string& revestimento) {
    return revestimento.empty() ? std::string(nome) : std::string(nome) + " (" + revestimento + ")";
}

// The velocity in each subsection of the subdivision at the changes of n, each against its own lining's limits.
// Listed left to right, a subsection's criteria together.
void VelocidadesSubsecoes(TContexto& c, const TSulvoIrregular& s, const std::vector<std::string>& revestimentos) {
    if (s.Pontos.size() < 3 || !(s.I > 0))
        return;
    double yMinimo = 0;
    for (const TPontoSecao& p : s.Pontos)
        yMinimo = std::min(yMinimo, p.Y);
    // With n as the unknown the section has one coefficient, the solved one, in every interval.
    const double nUnico = s.Incognita == static_cast<std::uint8_t>(IncognitaIrregular::Rugosidade) ? s.n : 0;
    const TConducaoSubdividida conducao =
        ConducaoSubdividida(s.Pontos, yMinimo + s.H, s.MargemEsquerdaEfetiva(), s.MargemDireitaEfetiva(), nUnico,
                            TCorte::Rugosidade, true, &s.Restricoes);
    if (!(conducao.K > 0) || conducao.IntervaloInvalido > 0)
        return;
    for (const TSubarea& sub : conducao.Subareas) {
        if (!(sub.A > 0))
            continue;
        // The calculation's discharge split by conveyance, as river models distribute it across a section: whatever
        // method gave Q, the subsections carry it all.
        const double q = s.Q * sub.K / conducao.K;
        const double v = q / sub.A;
        const double meio = 0.5 * (sub.XInicio + sub.XFim);
        std::size_t intervalo = 1;
        while (intervalo + 1 < s.Pontos.size() && s.Pontos[intervalo].X < meio)
            ++intervalo;
        const std::string revestimento = intervalo < revestimentos.size() && !revestimentos[intervalo].empty()
                                             ? revestimentos[intervalo]
                                             : c.revestimento;
        for (const TCriterio& k : c.conjunto.Criterios) {
            if (k.Tipo != TTipoCriterio::VelocidadeMaxima || !AplicaASecao(k, s) || !CobreRevestimento(k, revestimento))
                continue;
            std::string rotulo = std::string(DescricaoTipo(k.Tipo).Nome) + ", subseção " +
                                 Numero(sub.XInicio, 2, c.separador) + "–" + Numero(sub.XFim, 2, c.separador) + " m";
            if (!revestimento.empty())
                rotulo += " (" + revestimento + ")";
            Acrescentar(c, k, std::move(rotulo), v, k.Limite, TComparacao::AteLimite);
        }
    }
}

} // namespace

bool TVerificacao::Atende() const {
    return Reprovados() == 0;
}

int TVerificacao::Reprovados() const {
    return static_cast<int>(std::count_if(Linhas.begin(), Linhas.end(), [](const auto& l) { return !l.Atende; }));
}

std::string TextoValor(const TLinhaVerificacao& linha, char separador) {
    const TDescricaoTipoCriterio& d = DescricaoTipo(linha.Tipo);
    std::string texto = Numero(linha.Valor, d.Decimais, separador);
    return *d.Unidade ? texto + " " + d.Unidade : texto;
}

std::string TextoLimite(const TLinhaVerificacao& linha, char separador) {
    const TDescricaoTipoCriterio& d = DescricaoTipo(linha.Tipo);
    const std::string unidade = *d.Unidade ? std::string(" ") + d.Unidade : std::string();
    switch (linha.Comparacao) {
    case TComparacao::AteLimite:
        return "≤ " + Numero(linha.Limite, d.Decimais, separador) + unidade;
    case TComparacao::DesdeLimite:
        return "≥ " + Numero(linha.Limite, d.Decimais, separador) + unidade;
    case TComparacao::ForaDaFaixa:
        break;
    }
    return "fora de " + Numero(linha.Limite, d.Decimais, separador) + " a " +
           Numero(linha.Limite2, d.Decimais, separador) + unidade;
}

double BordaLivrePelaVazao(const TCriterio& k, double Q, double y) {
    const double qPes = Q / kPeCubico;
    double C = k.C1;
    if (qPes >= k.Q2)
        C = k.C2;
    else if (qPes > k.Q1 && k.Q2 > k.Q1)
        C = k.C1 + (k.C2 - k.C1) * (qPes - k.Q1) / (k.Q2 - k.Q1);
    return std::sqrt(C * (y / kPe)) * kPe;
}

TVerificacao Verificar(const TSulvo& secao, const TConjuntoCriterios& conjunto, const std::string& revestimento,
                       const std::vector<std::string>& revestimentosIntervalos) {
    TContexto c{secao, conjunto, revestimento, ',', {}};
    c.resultado.Conjunto = conjunto.Nome;
    c.resultado.Revestimento = revestimento;
    if (!(secao.A > 0))
        return std::move(c.resultado);
    const TMedidas m = Medir(secao);
    if (const TRevestimento* r = revestimento.empty() ? nullptr : conjunto.Revestimento(revestimento)) {
        const std::string fonte = r->Fonte == TFonteCriterio{} ? r->Tabela : TextoFonte(r->Fonte);
        c.resultado.FonteRevestimento = "n = " + Numero(r->n, 3, c.separador) + (fonte.empty() ? "" : ": " + fonte);
    }
    if (!revestimento.empty() && !conjunto.Revestimento(revestimento))
        c.resultado.Avisos.push_back("O conjunto " + conjunto.Nome + " não tem o revestimento " + revestimento +
                                     "; valem só os critérios gerais.");
    bool velocidadeSemRevestimento = false;
    if (m.Irregular)
        VelocidadesSubsecoes(c, static_cast<const TSulvoIrregular&>(secao), revestimentosIntervalos);

    for (const TCriterio& k : conjunto.Criterios) {
        if (!AplicaASecao(k, secao))
            continue;
        const char* nome = DescricaoTipo(k.Tipo).Nome;
        if (DeVelocidade(k.Tipo)) {
            if (k.Tipo == TTipoCriterio::VelocidadeMaxima && m.Irregular)
                continue;
            if (!CobreRevestimento(k, revestimento)) {
                velocidadeSemRevestimento = velocidadeSemRevestimento || revestimento.empty();
                continue;
            }
            Acrescentar(c, k, ComRevestimento(nome, revestimento), m.V, k.Limite,
                        k.Tipo == TTipoCriterio::VelocidadeMaxima ? TComparacao::AteLimite : TComparacao::DesdeLimite);
            continue;
        }
        // The pipe's filling stands for the freeboard of a closed conduit.
        if (DeBordaLivre(k.Tipo) && m.Circular)
            continue;
        if ((k.Tipo == TTipoCriterio::EnchimentoMaximo || k.Tipo == TTipoCriterio::DiametroMinimo) && !m.Circular)
            continue;
        if (!CobreRevestimento(k, revestimento)) {
            // A rule bound to some linings (USBR's freeboard of unlined canals) says so when no lining was chosen.
            if (revestimento.empty())
                c.resultado.Avisos.push_back("Sem revestimento escolhido, o critério " + std::string(nome) + " (" +
                                             JuntarNomes(k.Revestimentos) + ") do conjunto " + conjunto.Nome +
                                             " não foi verificado.");
            continue;
        }
        switch (k.Tipo) {
        case TTipoCriterio::BordaLivreFixa:
            Acrescentar(c, k, nome, m.BordaLivre, k.Limite, TComparacao::DesdeLimite);
            break;
        case TTipoCriterio::BordaLivreFracao:
            Acrescentar(c, k,
                        std::string("Borda livre (") + Numero(k.Limite * 100, 0, c.separador) + " % da profundidade)",
                        m.BordaLivre, k.Limite * m.H, TComparacao::DesdeLimite);
            break;
        case TTipoCriterio::BordaLivreVazao:
            Acrescentar(c, k, nome, m.BordaLivre, BordaLivrePelaVazao(k, m.Q, m.H), TComparacao::DesdeLimite);
            break;
        case TTipoCriterio::Froude:
            Acrescentar(c, k, nome, m.NF, k.Limite, TComparacao::ForaDaFaixa);
            break;
        case TTipoCriterio::EnchimentoMaximo:
            Acrescentar(c, k, nome, m.YD, k.Limite, TComparacao::AteLimite);
            break;
        case TTipoCriterio::TensaoTrativaMinima:
            Acrescentar(c, k, nome, m.P > 0 ? kPesoEspecifico * m.A / m.P * m.I : 0, k.Limite,
                        TComparacao::DesdeLimite);
            break;
        case TTipoCriterio::DeclividadeMinima:
            Acrescentar(c, k, nome, m.I, k.Limite, TComparacao::DesdeLimite);
            break;
        case TTipoCriterio::DeclividadeMaxima:
            Acrescentar(c, k, nome, m.I, k.Limite, TComparacao::AteLimite);
            break;
        case TTipoCriterio::ProfundidadeMaxima:
            Acrescentar(c, k, nome, m.Profundidade, k.Limite, TComparacao::AteLimite);
            break;
        case TTipoCriterio::LarguraMaxima:
            Acrescentar(c, k, nome, m.Largura, k.Limite, TComparacao::AteLimite);
            break;
        case TTipoCriterio::DiametroMinimo:
            Acrescentar(c, k, nome, m.Profundidade, k.Limite, TComparacao::DesdeLimite);
            break;
        case TTipoCriterio::VelocidadeMaxima:
        case TTipoCriterio::VelocidadeMinima:
            break;
        }
    }
    if (velocidadeSemRevestimento)
        c.resultado.Avisos.push_back("Sem revestimento escolhido, os limites de velocidade do conjunto " +
                                     conjunto.Nome + " não foram verificados.");
    return std::move(c.resultado);
}

std::string RevestimentoEmVigor(const TPontoSecao& ponto, const TConjuntoCriterios& conjunto) {
    const TRevestimento* r = ponto.Revestimento.empty() ? nullptr : conjunto.Revestimento(ponto.Revestimento);
    return r && r->n == ponto.Rug ? r->Nome : std::string();
}

} // namespace sulvo
