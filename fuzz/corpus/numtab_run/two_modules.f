      SUBROUTINE A
   20 CONTINUE
C  30 not a label
   10 CONTINUE
      end
      FUNCTION B(X)
