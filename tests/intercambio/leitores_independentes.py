"""sulvo-calc's DXF drawings and .xlsx workbooks read back by ezdxf and openpyxl, which share no code with it.

A trapezoid and the surveyed river section of levantamento.csv (elevations, so the drawing keeps them): the layers,
the section line and the water surface within 1 mm of the section, the dimension texts with the decimal comma of
LANG=pt_BR and under a C locale alike; every number of the workbook stored as a number, and its sheet of points
read back by sulvo-calc to the same calculation. Without ezdxf or openpyxl the test is skipped (status 77).
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
    import openpyxl
except ImportError as e:
    print("SKIPPED:", e, "(install python3-ezdxf and python3-openpyxl)")
    sys.exit(77)

calc, dados = sys.argv[1], sys.argv[2]
falhas = []
conferidos = []


def confere(condicao, texto):
    conferidos.append(texto)
    if not condicao:
        falhas.append(texto)


def perto(a, b, tol=0.001):
    return abs(a - b) <= tol


def rodar(*args, local="pt_BR.UTF-8"):
    env = dict(os.environ, LANG=local, LC_ALL="", LC_NUMERIC="")
    r = subprocess.run([calc, *args], capture_output=True, text=True, env=env)
    if r.returncode != 0:
        raise SystemExit("sulvo-calc falhou: " + r.stderr)
    return r.stdout


def vertices(e):
    return [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices] if e.dxftype() == "POLYLINE" else [
        (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]


def por_camada(doc):
    camadas = {}
    for e in doc.modelspace():
        camadas.setdefault(e.dxf.layer, []).append(e)
    return camadas


def numeros(ws, linha_inicial=2, colunas=None):
    for linha in ws.iter_rows(min_row=linha_inicial):
        for c in linha:
            if colunas is None or c.column in colunas:
                yield c


with tempfile.TemporaryDirectory() as pasta:
    # Trapezoid: b = 2 m, z = 1.5, n = 0.015, I = 0.001, Q = 5 m³/s, freeboard 0.3 m.
    dxf, xlsx = os.path.join(pasta, "t.dxf"), os.path.join(pasta, "t.xlsx")
    import json
    r = json.loads(rodar("trapezoidal", "Incognita=1", "Q=5", "I=0.001", "n=0.015", "b=2", "z=1.5", "f=0.3",
                         "--dxf", dxf, "--xlsx", xlsx))
    H = r["H"]
    doc = ezdxf.readfile(dxf)
    confere({"SECAO", "NIVEL_AGUA", "BORDA_LIVRE", "COTAS", "CARIMBO"} <= {l.dxf.name for l in doc.layers},
            "camadas do trapézio")
    c = por_camada(doc)
    topo = H + 0.3
    esperado = [(-(1 + 1.5 * topo), topo), (-1, 0), (1, 0), (1 + 1.5 * topo, topo)]
    secao = vertices(c["SECAO"][0])
    confere(len(secao) == 4 and all(perto(a[0], b[0]) and perto(a[1], b[1]) for a, b in zip(secao, esperado)),
            f"trapézio: {secao} != {esperado}")
    agua = vertices(c["NIVEL_AGUA"][0])
    confere(perto(agua[0][1], H) and perto(agua[1][1], H) and perto(agua[1][0], 1 + 1.5 * H), f"nível d'água {agua}")
    borda = vertices(c["BORDA_LIVRE"][0])
    confere(perto(borda[0][1], topo), f"borda livre {borda}")
    textos = {e.dxf.text for e in c["COTAS"] if e.dxftype() == "TEXT"}
    confere({"b = 2,00 m", "1:1,5", "f = 0,30 m", f"y = {H:.2f} m".replace(".", ",")} <= textos, f"cotas {textos}")
    confere(any("Seção trapezoidal" in e.dxf.text for e in c["CARIMBO"] if e.dxftype() == "TEXT"), "carimbo")
    # A machine in English (the C locale) writes the same Brazilian labels.
    rodar("trapezoidal", "Incognita=1", "Q=5", "I=0.001", "n=0.015", "b=2", "z=1.5", "f=0.3", "--dxf", dxf, local="C")
    textos_c = {e.dxf.text for e in ezdxf.readfile(dxf).modelspace() if e.dxftype() == "TEXT"}
    confere({"b = 2,00 m", "1:1,5", "f = 0,30 m"} <= textos_c and not any("2.00" in t for t in textos_c),
            f"cotas sob o locale C {textos_c}")

    wb = openpyxl.load_workbook(xlsx)
    ws = wb["Resultados"]
    confere([c.value for c in ws[1]] == ["Grandeza", "Símbolo", "Valor", "Unidade"], "cabeçalho dos resultados")
    valores = {ws.cell(l, 2).value: ws.cell(l, 3).value for l in range(2, ws.max_row + 1)}
    confere(isinstance(valores["H"], float) and perto(valores["H"], H, 1e-12), f"H na planilha {valores.get('H')}")
    confere(all(isinstance(v, (int, float)) for k, v in valores.items() if k != "Regime"), f"valores {valores}")

    # The surveyed section, calculated by subdivision, drawn at its stations and elevations.
    dxf, xlsx = os.path.join(pasta, "r.dxf"), os.path.join(pasta, "r.xlsx")
    r = json.loads(rodar("irregular", "--pontos", os.path.join(dados, "levantamento.csv"), "Incognita=1", "Q=4",
                         "I=0.002", "Metodologia=2", "--dxf", dxf, "--xlsx", xlsx))
    doc = ezdxf.readfile(dxf)
    c = por_camada(doc)
    pontos = [(0, 102.35), (1.5, 100.80), (3.0, 99.42), (4.75, 99.10), (6.2, 99.65), (8.0, 101.20), (9.4, 102.6)]
    terreno = vertices(c["SECAO"][0])
    # Every surveyed point, the right end 0.25 m above the left one included.
    confere(len(terreno) == 7 and all(perto(a[0], b[0]) and perto(a[1], b[1]) for a, b in zip(terreno, pontos)),
            f"terreno {terreno}")
    nivel = 99.10 + r["H"]
    agua = vertices(c["NIVEL_AGUA"][0])
    confere(perto(agua[0][1], nivel) and perto(agua[1][1], nivel), f"nível {agua} != {nivel}")
    wb = openpyxl.load_workbook(xlsx)
    confere(wb.sheetnames == ["Resultados", "Pontos", "Métodos", "Verificações", "Curva"], f"folhas {wb.sheetnames}")
    lidos = [(l[0].value, l[1].value) for l in wb["Pontos"].iter_rows(min_row=2)]
    confere(len(lidos) == 7 and all(perto(a[0], b[0], 1e-12) and perto(a[1], b[1], 1e-12) for a, b in zip(lidos, pontos)),
            f"pontos na planilha {lidos}")
    # The workbook's points, read back by sulvo-calc, give the same depth to the last digit.
    de_volta = json.loads(rodar("irregular", "--pontos", xlsx, "--folha", "Pontos", "Incognita=1", "Q=4", "I=0.002",
                                "Metodologia=2"))
    confere(de_volta["H"] == r["H"], f"H da planilha relida {de_volta['H']} != {r['H']}")
    curva = wb["Curva"]
    confere(curva.max_row > 50 and all(isinstance(c.value, float) for c in numeros(curva)), "curva numérica")
    confere(all(isinstance(c.value, float) for c in numeros(wb["Métodos"], 2, {2})), "vazões dos métodos")

for f in falhas:
    print("FALHOU:", f)
print(f"{len(conferidos) - len(falhas)} passed, {len(falhas)} failed")
sys.exit(1 if falhas else 0)
