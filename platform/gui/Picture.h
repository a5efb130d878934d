#pragma once
// A picture property: holds one graphic (possibly none) and reports every change.
#include <functional>

#include <QImage>

class TPicture {
public:
    bool HasGraphic() const { return !graphic_.isNull(); }
    const QImage& Graphic() const { return graphic_; }
    void SetGraphic(const QImage& graphic) {
        graphic_ = graphic;
        Changed();
    }
    // Copies the other picture's graphic; the object itself stays.
    void Assign(const TPicture& source) { SetGraphic(source.graphic_); }
    void Clear() { SetGraphic(QImage()); }
    // Reads an image file (PNG, JPEG, BMP); False and unchanged when it cannot be read.
    bool LoadFromFile(const QString& fileName) {
        QImage image;
        if (!image.load(fileName))
            return false;
        SetGraphic(image);
        return true;
    }

    std::function<void(TPicture* sender)> OnChange;

private:
    void Changed() {
        if (OnChange)
            OnChange(this);
    }
    QImage graphic_;
};
