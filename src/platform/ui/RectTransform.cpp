/*
 * Lists the layout values by name as plain fields, since they have no setters to go through; the
 * table is built on the first call and shared by all instances.
 */
#include "platform/ui/RectTransform.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

const FieldTable& RectTransform::Fields() {
    static constexpr Field fields[] = {
        MakeField<&RectTransform::anchorMin>("anchorMin"),
        MakeField<&RectTransform::anchorMax>("anchorMax"),
        MakeField<&RectTransform::anchoredPosition>("anchoredPosition"),
        MakeField<&RectTransform::sizeDelta>("sizeDelta"),
        MakeField<&RectTransform::pivot>("pivot"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
