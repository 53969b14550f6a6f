#pragma once
// A photo-like picture for the benchmarks that encode JPEG: smooth gradients with some noise, so
// the file is as heavy as a real photo.

#include <QImage>
#include <QRandomGenerator>

inline QImage photoLikeScene(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(24));
            row[x] = qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255, ((x + y) / 40 + n) & 255);
        }
    }
    return image;
}
