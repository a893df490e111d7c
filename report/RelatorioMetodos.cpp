#include "report/RelatorioMetodos.h"

#include "engine/Subsecoes.h"

#include <algorithm>

namespace sulvo {

TComparacaoMetodos CompararMetodosDoRelatorio(const TSulvoIrregular& secao, char separador) {
    if (!(secao.A > 0) || secao.Pontos.size() < 3)
        return {};
    // The evaluations need the lowest point of the bed, which a project reopened with its results has not
    // computed yet; a copy keeps the reported section untouched.
    TSulvoIrregular copia = secao;
    copia.YMinimo = std::min_element(copia.Pontos.begin(), copia.Pontos.end(), [](const auto& a, const auto& b) {
                        return a.Y < b.Y;
                    })->Y;
    return CompararMetodos(copia, secao.H, secao.I, separador);
}

void AnexarTabelaMetodos(TConstrutorRelatorio& r, const TComparacaoMetodos& c) {
    if (c.Metodos.empty())
        return;
    r.Anexar("<p>");
    r.Anexar("<FONT SIZE=3><B>COMPARAÇÃO DOS MÉTODOS</B></FONT>");
    r.Anexar("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2 WIDTH=\"100%\">");
    r.Anexar("<TR><TD><B>Método</B></TD><TD><B>Vazão (m³/s)</B></TD><TD><B>n equivalente</B></TD></TR>");
    for (const TVazaoMetodo& m : c.Metodos) {
        r.Anexar("<TR>");
        r.Celula("<TD>", m.Nome, "</TD>");
        r.Celula("<TD ALIGN=RIGHT>", r.Fixo(m.Q, 3), "</TD>");
        // The vertical slices have no single n of their own.
        r.Celula("<TD ALIGN=RIGHT>", m.n > 0 ? r.Fixo(m.n, 4) : std::string("-"), "</TD>");
        r.Anexar("</TR>");
    }
    r.Anexar("</TABLE>");
    r.Anexar("<p>&nbsp;&nbsp;&nbsp;&nbsp;<B> Dispersão entre a maior e a menor vazão: </B>");
    r.Anexar(r.Fixo(c.Dispersao * 100, 1));
    r.Anexar(" %</p>");
}

void AnexarResultadosRio(TConstrutorRelatorio& r, const TSulvoIrregular& s) {
    if (const std::string nome = NomeSecaoRio(s); !nome.empty())
        r.Anexar("<p>&nbsp;&nbsp;&nbsp;&nbsp;<B>Seção do modelo HEC-RAS: </B>" + nome + "</p>");
    if (!s.Restricoes.empty()) {
        // Each as the calculation applied it at its water level.
        const bool cotas = s.CotaReferencia.has_value();
        r.Anexar("<p>");
        r.Anexar("<FONT SIZE=3><B>DIQUES, ÁREAS INEFETIVAS E OBSTRUÇÕES</B></FONT>");
        r.Anexar("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2 WIDTH=\"100%\">");
        r.Anexar(std::string("<TR><TD><B>Tipo</B></TD><TD><B>Estaca inicial (m)</B></TD><TD><B>Estaca final (m)</B>"
                             "</TD><TD><B>") +
                 (cotas ? "Cota (m)" : "Y (m)") + "</B></TD><TD><B>No nível calculado</B></TD></TR>");
        for (const TRestricaoSecao& q : s.Restricoes) {
            r.Anexar("<TR>");
            r.Celula("<TD>", NomeRestricao(q.Tipo), "</TD>");
            r.Celula("<TD ALIGN=RIGHT>", r.Fixo(q.XInicio, 2), "</TD>");
            r.Celula("<TD ALIGN=RIGHT>", r.Fixo(q.XFim, 2), "</TD>");
            r.Celula("<TD ALIGN=RIGHT>", r.Fixo(cotas ? *s.CotaReferencia + q.Y : q.Y, 3), "</TD>");
            r.Celula("<TD>",
                     !(s.A > 0)                 ? std::string("-")
                     : RestricaoNoCalculo(s, q) ? std::string("aplicada")
                                                : std::string("superada pela água"),
                     "</TD>");
            r.Anexar("</TR>");
        }
        r.Anexar("</TABLE>");
    }
    if (const auto superficie = CotaSuperficie(s)) {
        r.Anexar("<p>&nbsp;&nbsp;&nbsp;&nbsp;<B>Cota da superfície da água: </B>" + r.Fixo(*superficie, 3) + " m");
        const auto critica = CotaCritica(s);
        r.Anexar("&nbsp;&nbsp;&nbsp;&nbsp;<B>Cota crítica: </B>" +
                 (critica ? r.Fixo(*critica, 3) + " m" : std::string("acima da seção")) + "</p>");
    }
    if (const std::vector<TSubsecao> partes = Subsecoes(s); !partes.empty()) {
        r.Anexar("<p>");
        r.Anexar("<FONT SIZE=3><B>SUBDIVISÃO DA VAZÃO</B></FONT>");
        r.Anexar("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2 WIDTH=\"100%\">");
        r.Anexar("<TR><TD><B>Parte</B></TD><TD><B>Q (m³/s)</B></TD><TD><B>A (m²)</B></TD><TD><B>P (m)</B></TD>"
                 "<TD><B>V (m/s)</B></TD><TD><B>n</B></TD></TR>");
        for (const TSubsecao& p : partes) {
            r.Anexar("<TR>");
            r.Celula("<TD>", p.Parte, "</TD>");
            for (const double v : {p.Q, p.A, p.P, p.V})
                r.Celula("<TD ALIGN=RIGHT>", r.Fixo(v, 3), "</TD>");
            r.Celula("<TD ALIGN=RIGHT>", r.Fixo(p.n, 4), "</TD>");
            r.Anexar("</TR>");
        }
        r.Anexar("</TABLE>");
    }
    if (const std::string nota = NotaSemMargens(s); !nota.empty() && s.A > 0)
        r.Anexar("<p>" + nota + "</p>");
    if (s.Pontos.empty())
        return;
    const bool cotas = s.CotaReferencia.has_value();
    r.Anexar("<p>");
    r.Anexar("<FONT SIZE=3><B>LEVANTAMENTO</B></FONT>");
    r.Anexar("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2>");
    r.Anexar(std::string("<TR><TD><B>Estaca (m)</B></TD><TD><B>") + (cotas ? "Cota (m)" : "Profundidade (m)") +
             "</B></TD><TD><B>n</B></TD></TR>");
    for (std::size_t i = 0; i < s.Pontos.size(); ++i) {
        const TPontoSecao& p = s.Pontos[i];
        r.Anexar("<TR>");
        r.Celula("<TD ALIGN=RIGHT>", r.Fixo(p.X, 2), "</TD>");
        r.Celula("<TD ALIGN=RIGHT>", r.Fixo(cotas ? *s.CotaReferencia + p.Y : p.Y, cotas ? 2 : 3), "</TD>");
        // The first point ends no interval.
        r.Celula("<TD ALIGN=RIGHT>", i > 0 && p.Rug > 0 ? r.Fixo(p.Rug, 4) : std::string("-"), "</TD>");
        r.Anexar("</TR>");
    }
    r.Anexar("</TABLE>");
}

} // namespace sulvo
