// The main window's exports read back by a program that shares no code with Sulvo: ezdxf (python3-ezdxf).
#include "tests/support/ScriptedDialogService.h"
#include "tests/ui/ModaisRoteirizados.h"

#include "engine/Subsecoes.h"
#include "project/ArquivoProjeto.h"
#include "project/Projeto.h"
#include "ui/principal/Principal.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace sulvo;
using namespace sulvo::testing;

namespace {

// The drawing's section line and water line as ezdxf reads them, "x y" a vertex, one line of the file per line.
constexpr const char* kLeitor = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for camada in ("SECAO", "NIVEL_AGUA"):
    e = next(e for e in doc.modelspace() if e.dxf.layer == camada)
    v = [p.dxf.location for p in e.vertices] if e.dxftype() == "POLYLINE" else [e.dxf.start, e.dxf.end]
    print(" ".join("%.6f %.6f" % (p.x, p.y) for p in v))
)";

QList<QPointF> Vertices(const QByteArray& linha) {
    const QList<QByteArray> n = linha.trimmed().split(' ');
    QList<QPointF> p;
    for (qsizetype k = 0; k + 1 < n.size(); k += 2)
        p << QPointF(n[k].toDouble(), n[k + 1].toDouble());
    return p;
}

} // namespace

class TrocasTest : public QObject {
    Q_OBJECT

private slots:
    // A surveyed section saved with its survey's elevations, opened and exported from the window: the drawing
    // keeps the elevations (the lower bank at 512.30 m), not the section's frame.
    void dxfDaSecaoIrregularGuardaAsCotas() {
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"), QStringLiteral("import ezdxf")}))
            QSKIP("python3 with ezdxf is not installed");
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        TProjeto projeto;
        TCalculo c(TipoCalculo::Irregular, "Rio Sul");
        const std::vector<TPontoSecao> pontos = {
            {0, 0}, {1.5, -1.55, 0.03}, {3, -2.93, 0.03}, {4.75, -3.25, 0.03}, {8, -1.15, 0.03}, {9, 0, 0.03}};
        TSulvoIrregular& s = *c.Irregular();
        s.Pontos = pontos;
        s.CotaReferencia = 512.30;
        s.Q = 4;
        s.I = 0.002;
        s.Incognita = static_cast<std::uint8_t>(IncognitaComum::Profundidade);
        QVERIFY(s.Calcular());
        c.Calculado = true;
        c.LarguraSecao = 9;
        projeto.Carregar(std::move(c));
        const std::string arquivo = pasta.filePath(QStringLiteral("rio.svo")).toStdString();
        EscreverArquivoProjeto(arquivo, projeto, ',');

        ScriptedDialogService dialogos;
        ModaisRoteirizados modais(dialogos);
        TFPrincipal janela(dialogos, pasta.path().toStdString());
        const QString dxf = pasta.filePath(QStringLiteral("rio.dxf"));
        dialogos.Abrir(arquivo).Salvar(dxf.toStdString());
        janela.findChild<QAction*>(QStringLiteral("Abrir1"))->trigger();
        janela.findChild<QAction*>(QStringLiteral("ExportarDxf1"))->trigger();
        QVERIFY(dialogos.RoteiroCumprido());
        const TSulvoIrregular* aberta = janela.Projeto.Atual()->Irregular();
        QVERIFY(aberta && aberta->A > 0);
        const double nivel = *CotaSuperficie(*aberta);

        QProcess ezdxf;
        ezdxf.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kLeitor), dxf});
        QVERIFY(ezdxf.waitForFinished(60000));
        QCOMPARE(ezdxf.exitCode(), 0);
        const QList<QByteArray> linhas = ezdxf.readAllStandardOutput().split('\n');
        QVERIFY(linhas.size() >= 2);
        const QList<QPointF> terreno = Vertices(linhas[0]), agua = Vertices(linhas[1]);
        QCOMPARE(terreno.size(), qsizetype(pontos.size()));
        for (qsizetype k = 0; k < terreno.size(); ++k) {
            const TPontoSecao& p = pontos[static_cast<std::size_t>(k)];
            QVERIFY2(std::fabs(terreno[k].x() - p.X) < 1e-3, qPrintable(QString::number(k)));
            QVERIFY2(std::fabs(terreno[k].y() - (512.30 + p.Y)) < 1e-3, qPrintable(QString::number(k)));
        }
        QCOMPARE(agua.size(), qsizetype(2));
        QVERIFY2(std::fabs(agua[0].y() - nivel) < 1e-3 && std::fabs(agua[1].y() - nivel) < 1e-3,
                 qPrintable(QString::number(agua[0].y()) + QStringLiteral(" != ") + QString::number(nivel)));
        QVERIFY(nivel > 509.05 && nivel < 512.30);

        // The depth's label carries the decimal comma; the setting gives the point, and is kept in "Sulvo.ini".
        const auto rotulo = [](const QString& caminho) {
            QFile f(caminho);
            f.open(QIODevice::ReadOnly);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("y = [0-9]+[.,][0-9]{2} m")).match(QString::fromLatin1(f.readAll()));
            return m.captured();
        };
        const QString h = QString::number(aberta->H, 'f', 2);
        QCOMPARE(rotulo(dxf), QStringLiteral("y = ") + QString(h).replace(u'.', u',') + QStringLiteral(" m"));
        janela.findChild<QAction*>(QStringLiteral("PontoDecimalDxf1"))->setChecked(true);
        const QString comPonto = pasta.filePath(QStringLiteral("ponto.dxf"));
        dialogos.Salvar(comPonto.toStdString());
        janela.findChild<QAction*>(QStringLiteral("ExportarDxf1"))->trigger();
        QCOMPARE(rotulo(comPonto), QStringLiteral("y = ") + h + QStringLiteral(" m"));
        QFile ini(pasta.filePath(QStringLiteral("Sulvo.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("PontoDecimal=1"));
    }
};

QTEST_MAIN(TrocasTest)
#include "TrocasTest.moc"
