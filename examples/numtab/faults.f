C     A routine with label faults, for numtab --check.
      SUBROUTINE SOLVE(A, N)
      INTEGER N, I
      REAL A(N)
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) GO TO 30
   10 CONTINUE
      WRITE (6, 20) N
   20 CONTINUE
   40 FORMAT (I5)
      GO TO 40
   50 RETURN
   50 END
