#include "UnidadMenuPrincipal.h"

#include "text_shift.h"

TformMenuPrincipal* formMenuPrincipal = nullptr;

TformMenuPrincipal::TformMenuPrincipal(TComponent* Owner)
    : TForm(Owner, "TformMenuPrincipal",
          {
              {"bCalcularClick", [this](TObject* sender) { bCalcularClick(sender); }},
              {"Button1Click", [this](TObject* sender) { Button1Click(sender); }},
          })
{
    Bind(Label1, "Label1");
    Bind(txtTextoIntroducido, "txtTextoIntroducido");
    Bind(txtTextoResultado, "txtTextoResultado");
    Bind(bCalcular, "bCalcular");
    Bind(txtNumSumar, "txtNumSumar");
    Bind(Label2, "Label2");
    Bind(sw, "sw");
    Bind(Button1, "Button1");
    Bind(opSumar, "opSumar");
    Bind(opRestar, "opRestar");
}

// A count that is not an integer throws EConvertError; it leaves the handler
// for the application's error report, and the result field keeps its text.
void TformMenuPrincipal::bCalcularClick(TObject*)
{
    txtTextoResultado->SetText(CalcularResultado(txtTextoIntroducido->Text(), txtNumSumar->Text(), opSumar->Checked()));
}

void TformMenuPrincipal::Button1Click(TObject*) { Close(); }
