#!/usr/bin/env python3
# Makes contour_two_wells.txt, the reference of the two-well contour test:
# a grid of Theis drawdowns of two pumping wells and, for a few levels, every
# point where a level crosses a cell edge, found by plain marching squares
# (linear interpolation along each edge whose two nodes lie on opposite
# sides of the level). Pure Python, no third-party package.
#
#   python3 make_contour_two_wells.py > contour_two_wells.txt
import math

T, S, t = 2e-3, 3e-4, 3600.0
wells = [(120.5, 140.3, 0.01), (270.2, 160.7, 0.005)]
xs = [10.0 * i for i in range(41)]
ys = [10.0 * j for j in range(31)]
levels = [0.3, 0.5, 0.8, 1.2, 1.7]


def e1(u):
    # Exponential integral E1: power series below 1, continued fraction above.
    if u < 1:
        s, term, k = 0.0, 1.0, 1
        while True:
            term *= -u / k
            add = -term / k
            s += add
            if abs(add) < 1e-18 * abs(s):
                break
            k += 1
        return -0.57721566490153286061 - math.log(u) + s
    # Lentz's algorithm for E1(u) = e^-u / (u + 1/(1 + 1/(u + 2/(1 + 2/(u + ...)))))
    b = u + 1.0
    c = 1e300
    d = 1.0 / b
    h = d
    i = 1
    while True:
        a = -i * i
        b += 2.0
        d = 1.0 / (a * d + b)
        c = b + a / c
        de = c * d
        h *= de
        if abs(de - 1.0) < 1e-16:
            break
        i += 1
    return h * math.exp(-u)


def drawdown(x, y):
    s = 0.0
    for wx, wy, q in wells:
        r2 = (x - wx) ** 2 + (y - wy) ** 2
        s += q / (4 * math.pi * T) * e1(r2 * S / (4 * T * t))
    return s


grid = [[drawdown(x, y) for x in xs] for y in ys]
for row in grid:
    for v in row:
        assert all(v != z for z in levels)

print("# grid", len(xs), len(ys), "x0 0 dx 10 y0 0 dy 10")
for row in grid:
    print(" ".join(repr(v) for v in row))
print("# levels", " ".join(repr(z) for z in levels))
crossings = []
for k, z in enumerate(levels):
    for j in range(len(ys)):
        for i in range(len(xs)):
            v = grid[j][i]
            for di, dj in ((1, 0), (0, 1)):
                if i + di >= len(xs) or j + dj >= len(ys):
                    continue
                w = grid[j + dj][i + di]
                if (v - z) * (w - z) < 0:
                    f = (z - v) / (w - v)
                    x = xs[i] + f * (xs[i + di] - xs[i])
                    y = ys[j] + f * (ys[j + dj] - ys[j])
                    crossings.append((k, x, y))
print("# crossings", len(crossings))
for k, x, y in crossings:
    print(k, repr(x), repr(y))
