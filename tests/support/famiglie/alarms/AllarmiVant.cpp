// A family's alarm texts left in the shared alarm folder: the family check must refuse it.
