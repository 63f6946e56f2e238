      CALL S(A,
! note
     1 *20)
    ! note
   20 CONTINUE
      IF (X) THEN
      GO TO 40
      ELSE IF (Y) THEN
   40 X = 1
      ELSE
      END IF
      DO I = 1, 2
      END DO
      END
