/*
 * Gives the marker empty tables, as it has no fields or operations.
 */
#include "aiming/BulletInit.h"

#include "platform/scene/ComponentType.h"

namespace longshot {

const FieldTable& BulletInit::Fields() {
    return EmptyFieldTable();
}

const OperationTable& BulletInit::Operations() {
    return EmptyOperationTable();
}

}  // namespace longshot
