#pragma once
// The classes a layout row may name, each listed once: the loader (toolkit/layout.cpp) makes
// them, the layout headers' generator includes the header that declares each, and the tests hold
// the every-class test layout and the list in resources/layouts/README.md to this table. A new
// class is a new line here (and its header included by the loader).
//
// X(class, header, kind): Windowed controls may be parents and take `taborder`; Control is any
// other control; NonVisual components have no parent and no place.
#define TOOLKIT_LAYOUT_CLASSES(X)                                                                  \
    X(TButton, "toolkit/buttons_labels.h", Windowed)                                               \
    X(TBitBtn, "toolkit/buttons_labels.h", Windowed)                                               \
    X(TEdit, "toolkit/edits.h", Windowed)                                                          \
    X(TMemo, "toolkit/edits.h", Windowed)                                                          \
    X(TCheckBox, "toolkit/choices.h", Windowed)                                                    \
    X(TComboBox, "toolkit/choices.h", Windowed)                                                    \
    X(TRadioGroup, "toolkit/choices.h", Windowed)                                                  \
    X(TSpinEdit, "toolkit/edits.h", Windowed)                                                      \
    X(TPageControl, "toolkit/page_control.h", Windowed)                                            \
    X(TTabSheet, "toolkit/page_control.h", Windowed)                                               \
    X(TListView, "toolkit/list_view.h", Windowed)                                                  \
    X(TTreeView, "toolkit/tree_view.h", Windowed)                                                  \
    X(TLabel, "toolkit/buttons_labels.h", Control)                                                 \
    X(TStaticText, "toolkit/buttons_labels.h", Control)                                            \
    X(TBevel, "toolkit/buttons_labels.h", Control)                                                 \
    X(TImage, "toolkit/image.h", Control)                                                          \
    X(TStatusBar, "toolkit/status_bar.h", Control)                                                 \
    X(TPictureStrip, "toolkit/picture_strip.h", Control)                                           \
    X(TImageList, "toolkit/image_list.h", NonVisual)                                               \
    X(TTimer, "toolkit/timer.h", NonVisual)                                                        \
    X(TColorDialog, "toolkit/color_dialog.h", NonVisual)

enum class TLayoutClassKind { Windowed, Control, NonVisual };

struct TLayoutClass {
    const char* name;
    const char* header;
    TLayoutClassKind kind;
};

// The table as data, for code that makes no control (the generator, the tests).
inline constexpr TLayoutClass LayoutClasses[] = {
#define TOOLKIT_LAYOUT_CLASS_ROW(cls, header, kind) {#cls, header, TLayoutClassKind::kind},
    TOOLKIT_LAYOUT_CLASSES(TOOLKIT_LAYOUT_CLASS_ROW)
#undef TOOLKIT_LAYOUT_CLASS_ROW
};
