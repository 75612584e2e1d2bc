#pragma once

#include "toolkit/form.h"

#include <cstdint>
#include <memory>

class TAdvFormStyler;
class TAdvGlowButton;
class TAdvOfficePage;
class TAdvOfficePager;
class TAdvSmoothPanel;
class TAdvSpinEdit;
class TLabel;
class TMengerCube;
class TPaintBox;
class TSphere;

// The main window and the only one: the drawing area, the side panel with
// the read-out, and the pager with one page for each solid. It holds the
// state both pages share. The handlers of the "Menger Sponge" page live in
// sponge/spongepage.cpp, those of the "Sphere" page in sphere/spherepage.cpp.
class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's creation step, run once all controls hold their values.
    void FormCreate(QObject* Sender);

    // The shorter side of the drawing area, in pixels.
    std::int32_t getlength() const;
    // Sets the shared number of layers and the upper bound of both layer
    // fields to one less, leaving the fields' texts alone.
    void changesize(std::int32_t ns);
    // Writes the count of the chosen layer and the rest, and both in stacks.
    void writereadout(std::int32_t n, std::int32_t r);

    // The "Menger Sponge" page.
    void AdvGlowButton1Click(QObject* Sender);
    void AdvGlowButton2Click(QObject* Sender);
    void AdvSpinEdit1Change(QObject* Sender);
    std::int32_t gettherest(std::int32_t layer, std::int32_t m) const;

    // The "Sphere" page.
    void createsphere();
    void AdvSpinEdit2Change(QObject* Sender);
    void AdvSpinEdit3Change(QObject* Sender);
    std::int32_t gettherestsphere(std::int32_t layer) const;

    TPaintBox* PaintBox1;
    TLabel* Label1;
    TLabel* Label2;
    TAdvSpinEdit* AdvSpinEdit1;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;
    TAdvSmoothPanel* AdvSmoothPanel1;
    TAdvSmoothPanel* AdvSmoothPanel2;
    TAdvSmoothPanel* AdvSmoothPanel3;
    TAdvFormStyler* AdvFormStyler1;
    TAdvGlowButton* AdvGlowButton1;
    TAdvGlowButton* AdvGlowButton2;
    TAdvOfficePager* AdvOfficePager1;
    TAdvOfficePage* AdvOfficePager11;
    TAdvOfficePage* AdvOfficePager12;
    TAdvSpinEdit* AdvSpinEdit2;
    TLabel* Label11;
    TLabel* Label12;
    TAdvSpinEdit* AdvSpinEdit3;
    TLabel* Label13;

    std::unique_ptr<TMengerCube> meng;
    std::unique_ptr<TSphere> sphere;
    // The number of layers of the solid that last called changesize. It hides
    // QWidget::size(); the window's own size is geometry().size().
    std::int32_t size = 0;
    std::int32_t drawsize = 0;
    std::int32_t iteration = 0;

private:
    void buildpanels();
    void buildreadout();
    void buildspongepage();
    void buildspherepage();
    void connecthandlers();
};
