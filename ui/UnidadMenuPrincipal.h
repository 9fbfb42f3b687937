/*
 * A form whose calculate handler passes a text, a count and a radio choice to CalcularResultado
 * and shows the returned text in a second field.
 */
#pragma once

#include "forms.h"

class TformMenuPrincipal : public TForm {
public:
    // Built from the stored description, in this order.
    TLabel* Label1 = nullptr;
    TEdit* txtTextoIntroducido = nullptr;
    TEdit* txtTextoResultado = nullptr;
    TButton* bCalcular = nullptr;
    TEdit* txtNumSumar = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* sw = nullptr;
    TButton* Button1 = nullptr;
    // bCalcularClick reads this button alone; opRestar's state is not passed on.
    TRadioButton* opSumar = nullptr;
    TRadioButton* opRestar = nullptr;

    void bCalcularClick(TObject* Sender);
    void Button1Click(TObject* Sender);

    // Binds each field by its name as a string, so renaming one means checking that string too.
    explicit TformMenuPrincipal(TComponent* Owner);
};

extern TformMenuPrincipal* formMenuPrincipal;
