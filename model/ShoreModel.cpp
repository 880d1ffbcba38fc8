#include "ShoreModel.h"

namespace vantrel {

TShoreModel ShoreModel;

void InitialiseCoastline() { static_cast<TCoastline&>(ShoreModel) = BuiltInCoastline(); }

void ComputeWaveResponse() {
    static_cast<TWaveResponse&>(ShoreModel) = ComputeWaveResponse(ShoreModel, ShoreModel.Inputs());
}

}  // namespace vantrel
